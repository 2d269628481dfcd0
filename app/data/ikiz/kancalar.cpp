#include "app/data/ikiz/kancalar.h"

#include "app/data/satis_cozum.h"
#include "app/data/ikiz/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::ikiz {
namespace {

// The read `getir(business, args…)` of the active business.
template <class F, class... A>
SorguSonucu oku(ui::Ctx& c, int aralik, F getir, const A&... args) {
  const std::string isletme = useIsletmeId(c);
  std::string bagimlilik = isletme;
  ((bagimlilik += '\x1f', bagimlilik += args), ...);
  return ikizSorgu(c, [=] { return getir(isletme, args...); }, bagimlilik, aralik);
}
template <class F, class... A>
SorguSonucu oku(ui::Ctx& c, F getir, const A&... args) {
  return oku(c, SIK_ARALIK_MS, getir, args...);
}

// One row set of a fetch that gives several.
template <class T>
SatirSozu kume(ui::Soz<T> s, Satirlar T::*alan) {
  co_return (co_await s).*alan;
}

const Deger& alan(const SorguSonucu& p, const char* kolon) {
  static const Deger BOS;
  return p.data.empty() ? BOS : p.data.front()[kolon];
}

int64_t sayiVeya(const Deger& d, int64_t varsayilan) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return static_cast<int64_t>(*r);
  return varsayilan;
}

SorguSonucu cihazProfili(ui::Ctx& c, int aralik = SIK_ARALIK_MS) {
  return oku(c, aralik, cihazYapSatiriGetir, cihazKimligi());
}

}  // namespace

// ---- floor and bills ----

SorguSonucu useOpenTabs(ui::Ctx& c) { return oku(c, AYAR_ARALIK_MS, useOpenTabsGetir); }

int64_t useAcikTabvelaSayisi(ui::Ctx& c) {
  return okuma::useAcikTabvelaSayisiSonucu(oku(c, useAcikTabvelaSayisiGetir).data);
}

SorguSonucu useTabMusteri(ui::Ctx& c, const std::string& tabId) { return oku(c, useTabMusteriGetir, tabId); }
SorguSonucu useIadeler(ui::Ctx& c, const std::string& tabId) { return oku(c, useIadelerGetir, tabId); }
SorguSonucu useIadeEdilenAdetler(ui::Ctx& c, const std::string& tabId) {
  return oku(c, useIadeEdilenAdetlerGetir, tabId);
}
SorguSonucu useDevirPersoneli(ui::Ctx& c) { return oku(c, useDevirPersoneliGetir); }

// ---- catalogue and menus ----

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet) {
  return okuma::useTopProductIdsSonucu(
      oku(c, [](const std::string& i, const std::string& n) { return useTopProductIdsGetir(i, std::stoll(n)); },
          std::to_string(adet))
          .data);
}

SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c) { return oku(c, useOrderProfiliZamanlariGetir); }

SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId) {
  return oku(c, useIndirimMuhasebeGruplariGetir, indirimId.value_or(""));
}

okuma::FisSablonu useFisSablonu(ui::Ctx& c) {
  const auto satirlar =
      oku(c, [](const std::string& i) { return kume(useFisSablonuGetir(i), &FisSablonuSatirlari::satirlar); });
  const auto kunye = oku(c, [](const std::string& i) { return kume(useFisSablonuGetir(i), &FisSablonuSatirlari::kunye); });
  return okuma::useFisSablonuSonucu(satirlar.data, kunye.data, satirlar.isLoading || kunye.isLoading);
}

okuma::UretimMerkezleri useUretimMerkezleri(ui::Ctx& c) {
  const auto m = oku(c, AYAR_ARALIK_MS,
                     [](const std::string& i) { return kume(useUretimMerkezleriGetir(i), &MerkezSatirlari::merkezler); });
  const auto k = oku(c, AYAR_ARALIK_MS,
                     [](const std::string& i) { return kume(useUretimMerkezleriGetir(i), &MerkezSatirlari::kurallar); });
  return okuma::useUretimMerkezleriSonucu(m.data, k.data, m.isLoading || k.isLoading);
}

SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c) {
  // One polled read per row set, always in the same order.
  auto kume = [&](CozumKumesi k) {
    return oku(c, [k](const std::string& i) { return cozumKumesiGetir(i, k); }).data;
  };
  okuma::SatisCozumleyiciSatirlari s;
  s.vergiProfilleri = kume(CozumKumesi::vergiProfilleri);
  s.vergiKurallari = kume(CozumKumesi::vergiKurallari);
  s.muhasebeGruplari = kume(CozumKumesi::muhasebeGruplari);
  s.urunMerkezleri = kume(CozumKumesi::urunMerkezleri);
  s.grupMerkezleri = kume(CozumKumesi::grupMerkezleri);
  s.urunler = kume(CozumKumesi::urunler);
  s.ruhsat = kume(CozumKumesi::ruhsat);
  s.merkezler = kume(CozumKumesi::merkezler);
  return okuma::useSatisCozumleyiciSonucu(s, bugunGun());
}

// ---- money, cash, fiscal, platforms, staff ----


SorguSonucu useAcikDonem(ui::Ctx& c) { return oku(c, RAPOR_ARALIK_MS, useAcikDonemGetir); }

SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return oku(c, RAPOR_ARALIK_MS, useExpensesGetir, baslangic, bitis);
}

okuma::KasaCekmeceleri useKasaCekmeceleri(ui::Ctx& c) {
  const auto s = oku(c, AYAR_ARALIK_MS, useKasaCekmeceleriGetir);
  return okuma::useKasaCekmeceleriSonucu(s.data, s.isLoading);
}

okuma::CihazKasaCekmecesi useCihazKasaCekmecesi(ui::Ctx& c) {
  const std::string cihaz = cihazKimligi();
  const auto s = oku(c, AYAR_ARALIK_MS, useCihazKasaCekmecesiGetir, cihaz);
  return okuma::useCihazKasaCekmecesiSonucu(s.data, s.isLoading, cihaz);
}

okuma::CihazOkc useCihazOkc(ui::Ctx& c) {
  const auto s = oku(c, useCihazOkcGetir, cihazKimligi());
  return okuma::useCihazOkcSonucu(s.data, !s.isLoading);
}

SorguSonucu usePlatformSiparisleri(ui::Ctx& c) { return oku(c, usePlatformSiparisleriGetir); }
SorguSonucu usePlatformBaglantilari(ui::Ctx& c) { return oku(c, usePlatformBaglantilariGetir); }

okuma::RuhsatTuru useRuhsatTuru(ui::Ctx& c) {
  const auto s = oku(c, useRuhsatTuruGetir);
  return okuma::useRuhsatTuruSonucu(s.data, !s.isLoading);
}

okuma::MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId) {
  const std::string kullanici = userId.value_or("");
  const auto s = oku(c, useMesaideMiGetir, kullanici);
  return okuma::useMesaideMiSonucu(s.data, !s.isLoading, kullanici);
}

// ---- configuration ----

GirisEkrani useGirisEkrani(ui::Ctx& c) {
  const auto p = cihazProfili(c);
  return {girisEkraniCoz(alan(p, "giris_ekrani")), !p.isLoading};
}

std::string useSiparisSonrasi(ui::Ctx& c) { return siparisSonrasiCoz(alan(cihazProfili(c), "siparis_sonrasi")); }
bool useBekletIzni(ui::Ctx& c) { return bayrakCoz(alan(cihazProfili(c), "dogrudan_beklet"), true); }

UrunSutun useUrunSutun(ui::Ctx& c) {
  const auto p = cihazProfili(c);
  return urunSutunCoz(alan(p, "urun_sutun"), alan(p, "urun_sutun_tel"));
}

std::string useMasaGorunum(ui::Ctx& c) { return masaGorunumCoz(alan(cihazProfili(c), "masa_gorunum")); }

HareketsizEsik useHareketsizEsik(ui::Ctx& c) {
  const auto p = cihazProfili(c);
  return hareketsizEsikCoz(p.data.empty() ? nullptr : &p.data.front());
}

bool useBarHesabiKullan(ui::Ctx& c) { return sayiVeya(alan(cihazProfili(c), "bar_hesabi_kullan"), 0) == 1; }
bool useBolmeKullan(ui::Ctx& c) { return bayrakCoz(alan(cihazProfili(c), "bolme_kullan"), true); }

BahsisAyari useBahsisAyari(ui::Ctx& c) {
  const auto p = cihazProfili(c);
  return {bayrakCoz(alan(p, "bahsis_acik"), true), alan(p, "bahsis_oneri")};
}

std::set<std::string> useKapaliProfiller(ui::Ctx& c) {
  const auto v = kapaliProfillerCoz(alan(cihazProfili(c), "kapali_profiller"));
  return {v.begin(), v.end()};
}

CihazPosAyari useCihazPosAyari(ui::Ctx& c) {
  const auto p = cihazProfili(c);
  if (p.data.empty()) return {std::nullopt, false, std::nullopt};
  return {p.data.front().metin("id"), sayiVeya(alan(p, "varsayilan"), 0) == 1, p.data.front().metin("ad")};
}

VarsayilanMenuDurum useVarsayilanMenuDurum(ui::Ctx& c) {
  const auto p = cihazProfili(c, RAPOR_ARALIK_MS);
  return {p.data.empty() ? std::nullopt : p.data.front().metin("menu_id"), p.isLoading};
}

std::optional<std::string> useVarsayilanMenuId(ui::Ctx& c) { return useVarsayilanMenuDurum(c).menuId; }

ServisAkisi useServisAkisi(ui::Ctx& c, const std::optional<std::string>& tabId) {
  const auto p = oku(
      c,
      [](const std::string& i, const std::string& cihaz, const std::string& tab) {
        return servisAkisiSatiriGetir(i, cihaz, tab.empty() ? std::nullopt : std::optional<std::string>(tab));
      },
      cihazKimligi(), tabId.value_or(""));
  const bool kapi = servisAkisiCoz(alan(p, "servis_akisi")) == "gonder";
  return {kapi, kapi && sayiVeya(alan(p, "servis_sira_kullan"), 0) == 1};
}

bool useKdsKullan(ui::Ctx& c) {
  const auto s = oku(c, RAPOR_ARALIK_MS, useKdsKullanGetir);
  return okuma::useKdsKullanSonucu(s.data);
}

}  // namespace tabvela::data::ikiz

#include "app/data/yapilandirma/yapilandirma_kancalari.h"

#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yapilandirma_secimi.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {

// The device's profile row (or none) with the reading state.
struct ProfilSatiri {
  std::optional<Satir> satir;
  bool yuklendi;
};

ProfilSatiri useCihazProfili(ui::Ctx& c) {
  const auto s = useQuery(c, {std::string("SELECT b.*") + YAP_FROM, {useIsletmeId(c), cihazKimligi()}});
  return {s.data.empty() ? std::nullopt : std::optional<Satir>(s.data.front()), !s.isLoading};
}

const Deger& alan(const ProfilSatiri& p, const char* kolon) {
  static const Deger BOS;
  return p.satir ? (*p.satir)[kolon] : BOS;
}

int64_t sayiVeya(const Deger& d, int64_t varsayilan) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return static_cast<int64_t>(*r);
  return varsayilan;
}

}  // namespace

CihazKimligi useCihazKimligi(ui::Ctx&) { return {cihazKimligi(), true}; }

GirisEkrani useGirisEkrani(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return {girisEkraniCoz(alan(p, "giris_ekrani")), p.yuklendi};
}

std::string useSiparisSonrasi(ui::Ctx& c) { return siparisSonrasiCoz(alan(useCihazProfili(c), "siparis_sonrasi")); }

GrupSiparisAyar useGrupSiparisAyar(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return {sayiVeya(alan(p, "grup_siparis_aktif"), 0) == 1, sayiVeya(alan(p, "grup_siparis_ara_sn"), 90),
          sayiVeya(alan(p, "grup_siparis_toplam_sn"), 360), p.yuklendi};
}

bool useBekletIzni(ui::Ctx& c) { return bayrakCoz(alan(useCihazProfili(c), "dogrudan_beklet"), true); }

UrunSutun useUrunSutun(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return urunSutunCoz(alan(p, "urun_sutun"), alan(p, "urun_sutun_tel"));
}

std::string useMasaGorunum(ui::Ctx& c) { return masaGorunumCoz(alan(useCihazProfili(c), "masa_gorunum")); }

HareketsizEsik useHareketsizEsik(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return hareketsizEsikCoz(p.satir ? &*p.satir : nullptr);
}

bool useBarHesabiKullan(ui::Ctx& c) { return sayiVeya(alan(useCihazProfili(c), "bar_hesabi_kullan"), 0) == 1; }
bool useBolmeKullan(ui::Ctx& c) { return bayrakCoz(alan(useCihazProfili(c), "bolme_kullan"), true); }

BahsisAyari useBahsisAyari(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return {bayrakCoz(alan(p, "bahsis_acik"), true), alan(p, "bahsis_oneri")};
}

std::set<std::string> useKapaliProfiller(ui::Ctx& c) {
  const auto v = kapaliProfillerCoz(alan(useCihazProfili(c), "kapali_profiller"));
  return {v.begin(), v.end()};
}

CihazPosAyari useCihazPosAyari(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  if (!p.satir) return {std::nullopt, false, std::nullopt};
  return {p.satir->metin("id"), sayiVeya((*p.satir)["varsayilan"], 0) == 1, p.satir->metin("ad")};
}

VarsayilanMenuDurum useVarsayilanMenuDurum(ui::Ctx& c) {
  const auto p = useCihazProfili(c);
  return {p.satir ? p.satir->metin("menu_id") : std::nullopt, !p.yuklendi};
}

std::optional<std::string> useVarsayilanMenuId(ui::Ctx& c) { return useVarsayilanMenuDurum(c).menuId; }

ServisAkisi useServisAkisi(ui::Ctx& c, const std::optional<std::string>& tabId) {
  const auto cihaz = useCihazProfili(c);
  // Hooks run unconditionally; without a bill the bill query matches nothing.
  const auto adisyon = useQuery(c, {std::string("SELECT b.servis_akisi, b.servis_sira_kullan FROM tabs tb") +
                                        TAB_YAP_JOIN + " WHERE tb.id = ? AND b.id IS NOT NULL",
                                    {tabId ? Deger(*tabId) : Deger()}});
  const bool adisyonla = tabId && !adisyon.data.empty();
  const Deger& akis = adisyonla ? adisyon.data.front()["servis_akisi"] : alan(cihaz, "servis_akisi");
  const Deger& sira = adisyonla ? adisyon.data.front()["servis_sira_kullan"] : alan(cihaz, "servis_sira_kullan");
  const bool kapi = servisAkisiCoz(akis) == "gonder";
  return {kapi, kapi && sayiVeya(sira, 0) == 1};
}

bool useKdsKullan(ui::Ctx& c) {
  const auto s = useQuery(c, {"SELECT kds_kullan FROM businesses WHERE id = ?", {useIsletmeId(c)}});
  return s.data.empty() || bayrakCoz(s.data.front()["kds_kullan"], true);
}

}  // namespace tabvela::data

/*
 * Resolves single settings for the screens from one profile row. Most hooks call useCihazProfili,
 * which fetches the device's row from the local database or by polling the backend, then take a
 * column with alan and turn it into a usable value with a decoder or sayiVeya. A missing row and
 * an empty column take the same path and end in the setting's default, so a screen can render
 * before the first answer arrives. Hooks that return a ready or loading flag let the caller tell
 * such a provisional default from a loaded one. useServisAkisi and useKdsKullan run queries of
 * their own.
 */
#include "app/data/yapilandirma/yapilandirma_kancalari.h"

#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/kaynak.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yapilandirma/profil_okumasi.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {

// The device's profile row (or none) with the reading state.
struct ProfilSatiri {
  // Empty both while loading and when no profile applies; `yuklendi` separates the two.
  std::optional<Satir> satir;
  bool yuklendi = false;
};

// Takes the first row only and copies it, so the result does not depend on the query's own data
// staying alive.
ProfilSatiri profilSatiri(const SorguSonucu& s) {
  return {s.data.empty() ? std::nullopt : std::optional<Satir>(s.data.front()), !s.isLoading};
}

// The device's profile row: the local statement when the page has a local
// database, else the backend's procedure polled every `aralikMs`.
ProfilSatiri useCihazProfili(ui::Ctx& c, int aralikMs = cevrimici::SIK_ARALIK_MS) {
  const std::string isletme = useIsletmeId(c);
  const std::string cihaz = cihazKimligi();
  if (hub::yerelVeri()) return profilSatiri(useQuery(c, cihazYapSatiriSorgusu(isletme, cihaz)));
  // The ids are captured by value because the function runs again on later polls. The separator in
  // the key keeps id pairs apart: "a" with "bc" would otherwise equal "ab" with "c".
  return profilSatiri(cevrimici::ikizSorgu(
      c, [isletme, cihaz] { return cihazYapSatiriGetir(isletme, cihaz); }, isletme + '\x1f' + cihaz, aralikMs));
}

// The result refers into `p` or to the static empty value, so `p` must outlive its use. A
// temporary `p` is fine only within the same full expression.
const Deger& alan(const ProfilSatiri& p, const char* kolon) {
  static const Deger BOS;
  return p.satir ? (*p.satir)[kolon] : BOS;
}

// Null and text give the fallback; a fractional number is cut toward zero, so 90.7 becomes 90.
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
  // Only the value 1 switches grouping on; without a row the result is off, 90 and 360.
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
  // A null pointer asks the decoder for its defaults; otherwise it points into `p`, which lives
  // until the call returns.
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
  // Also the answer while loading, since the result has no flag for that.
  if (!p.satir) return {std::nullopt, false, std::nullopt};
  return {p.satir->metin("id"), sayiVeya((*p.satir)["varsayilan"], 0) == 1, p.satir->metin("ad")};
}

VarsayilanMenuDurum useVarsayilanMenuDurum(ui::Ctx& c) {
  const auto p = useCihazProfili(c, cevrimici::RAPOR_ARALIK_MS);
  // The flag is the reverse of `hazir` elsewhere: true until the first read has finished.
  return {p.satir ? p.satir->metin("menu_id") : std::nullopt, !p.yuklendi};
}

std::optional<std::string> useVarsayilanMenuId(ui::Ctx& c) { return useVarsayilanMenuDurum(c).menuId; }

ServisAkisi useServisAkisi(ui::Ctx& c, const std::optional<std::string>& tabId) {
  // These point into `cihaz` and `adisyon`, which are declared outside the branches so that the
  // rows are still alive when the values are decoded at the end.
  const Deger* akis;
  const Deger* sira;
  ProfilSatiri cihaz, adisyon;
  if (hub::yerelVeri()) {
    cihaz = useCihazProfili(c);
    // Hooks run unconditionally; without a bill the bill query matches nothing.
    adisyon = profilSatiri(useQuery(c, tabServisAkisiSorgusu(tabId)));
    // Both columns come from the same row, so a bill's gate is not combined with the device's
    // course setting.
    const bool adisyonla = tabId && adisyon.satir;
    akis = adisyonla ? &(*adisyon.satir)["servis_akisi"] : &alan(cihaz, "servis_akisi");
    sira = adisyonla ? &(*adisyon.satir)["servis_sira_kullan"] : &alan(cihaz, "servis_sira_kullan");
  } else {
    // One procedure gives the bill's profile, or the device's without one.
    const std::string isletme = useIsletmeId(c);
    const std::string cihazId = cihazKimligi();
    // An empty string stands for no bill in the query key and is turned back into none for the
    // call.
    const std::string tab = tabId.value_or("");
    cihaz = profilSatiri(cevrimici::ikizSorgu(
        c,
        [isletme, cihazId, tab] {
          return servisAkisiSatiriGetir(isletme, cihazId, tab.empty() ? std::nullopt : std::optional<std::string>(tab));
        },
        isletme + '\x1f' + cihazId + '\x1f' + tab));
    akis = &alan(cihaz, "servis_akisi");
    sira = &alan(cihaz, "servis_sira_kullan");
  }
  // Courses depend on the gate: a row with servis_sira_kullan 1 but a flow other than "gonder"
  // gives false for both.
  const bool kapi = servisAkisiCoz(*akis) == "gonder";
  return {kapi, kapi && sayiVeya(*sira, 0) == 1};
}

bool useKdsKullan(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto s = hub::yerelVeri()
                     ? useQuery(c, kdsKullanSorgusu(isletme))
                     : cevrimici::ikizSorgu(c, [isletme] { return kdsKullanGetir(isletme); }, isletme,
                                            cevrimici::RAPOR_ARALIK_MS);
  return kdsKullanCoz(s.data);
}

}  // namespace tabvela::data

#include "app/data/yapilandirma/ayarlar.h"

#include <nlohmann/json.hpp>

#include "app/data/yerel/json_deger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/base/derleme.h"
#include "app/base/para.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

std::optional<double> sayiyaCevir(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return static_cast<double>(*i);
  if (const auto* r = std::get_if<double>(&d)) return *r;
  if (const auto* s = std::get_if<std::string>(&d)) {
    if (s->empty()) return std::nullopt;
    char* son = nullptr;
    const double v = std::strtod(s->c_str(), &son);
    if (*son == '\0') return v;
  }
  return std::nullopt;
}

std::string metinDeger(const Deger& d) {
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  return "";
}

int64_t negatifsizTam(const json& j) {
  if (!j.is_number()) return 0;
  const double v = j.get<double>();
  return v >= 0 ? base::yuvarla(v) : 0;
}


}  // namespace

const std::array<std::string_view, 41> YAP_KOLONLARI = {
    "menu_id", "servis_akisi", "servis_sira_kullan", "giris_ekrani", "dogrudan_beklet", "siparis_sonrasi",
    "grup_siparis_aktif", "grup_siparis_ara_sn", "grup_siparis_toplam_sn", "bar_hesabi_kullan", "bolme_kullan",
    "bahsis_acik", "bahsis_oneri", "masa_gorunum", "urun_sutun", "urun_sutun_tel", "hareketsiz_uyari",
    "hareketsiz_sari_dk", "hareketsiz_kirmizi_dk", "fis_isletme_adi", "fis_siparis_profili", "fis_kisi_sayisi",
    "fis_sifir_fiyatli", "fis_musteri_adi", "fis_musteri_adresi", "fis_kdv_haric_toplam", "fis_qr_acik",
    "on_hesapta_kdv_orani", "satista_kdv_orani_goster", "bilet_salon_adi", "bilet_koltuk", "bilet_kisi_sayisi",
    "bilet_kurs_gecmisi", "bilet_siparis_profili", "bilet_fiyat", "bilet_musteri_adresi", "bilet_ayrac",
    "bilet_gruba_gore_sirala", "bilet_birlestir", "kapali_profiller", "fis_yazdirma_profili_id",
};

bool yapKolonuMu(std::string_view k) {
  return std::find(YAP_KOLONLARI.begin(), YAP_KOLONLARI.end(), k) != YAP_KOLONLARI.end();
}

std::string_view GIRIS_EKRAN_YOLU(std::string_view ekran) {
  if (ekran == "masalar") return "/masalar";
  if (ekran == "siparisler") return "/siparisler";
  return "/satis";
}

bool bayrakCoz(const Deger& d, bool varsayilan) {
  if (bosMu(d)) return varsayilan;
  if (const auto* i = std::get_if<int64_t>(&d)) return *i == 1;
  if (const auto* r = std::get_if<double>(&d)) return *r == 1;
  const std::string s = metinDeger(d);
  return s == "1" || s == "true";
}

std::string girisEkraniCoz(const Deger& d) {
  const std::string s = metinDeger(d);
  return s == "masalar" || s == "siparisler" ? s : "satis";
}

std::string siparisSonrasiCoz(const Deger& d) {
  const std::string s = metinDeger(d);
  return s == "yeni" || s == "cikis" ? s : "kal";
}

std::string masaGorunumCoz(const Deger& d) {
  return PLAN_GORUNUR && metinDeger(d) == "plan" ? "plan" : "izgara";
}

std::string servisAkisiCoz(const Deger& d) { return metinDeger(d) == "gonder" ? "gonder" : "aninda"; }

UrunSutun urunSutunCoz(const Deger& tablet, const Deger& tel) {
  UrunSutun u;
  const auto t = sayiyaCevir(tablet), p = sayiyaCevir(tel);
  if (t && (*t == 2 || *t == 3 || *t == 4)) u.tablet = static_cast<int>(*t);
  if (p && *p == 3) u.tel = 3;
  return u;
}

HareketsizEsik hareketsizEsikCoz(const Satir* profil) {
  if (!profil) return HAREKETSIZ_VARSAYILAN;
  HareketsizEsik e;
  e.acik = bayrakCoz((*profil)["hareketsiz_uyari"], true);
  const auto sari = sayiyaCevir((*profil)["hareketsiz_sari_dk"]), kirmizi = sayiyaCevir((*profil)["hareketsiz_kirmizi_dk"]);
  if (sari && kirmizi && std::isfinite(*sari) && std::isfinite(*kirmizi) && *sari >= 1 && *kirmizi > *sari) {
    e.sariDk = static_cast<int64_t>(*sari);
    e.kirmiziDk = static_cast<int64_t>(*kirmizi);
  }
  return e;
}

std::vector<std::string> kapaliProfillerCoz(const Deger& d) {
  std::vector<std::string> o;
  const auto j = jsonMetniOkuCift(d);
  if (!j || !j->is_array()) return o;
  for (const auto& e : *j)
    if (e.is_string()) o.push_back(e.get<std::string>());
  return o;
}

std::optional<BahsisOneri> bahsisOneriCoz(const Deger& d) {
  const auto j = jsonMetniOkuCift(d);
  if (!j || !j->is_object()) return std::nullopt;
  BahsisOneri o;
  const std::string tip = j->contains("tip") && (*j)["tip"].is_string() ? (*j)["tip"].get<std::string>() : "";
  o.tip = tip == "tutar" || tip == "esik" ? tip : "yuzde";
  auto ucluOku = [&](const char* ad, std::array<int64_t, 3>& hedef) {
    if (!j->contains(ad) || !(*j)[ad].is_array() || (*j)[ad].size() != 3) return;  // keeps the default's
    for (size_t i = 0; i < 3; ++i) hedef[i] = negatifsizTam((*j)[ad][i]);
  };
  ucluOku("yuzdeler", o.yuzdeler);
  ucluOku("tutarlar", o.tutarlar);
  o.esik = j->contains("esik") ? negatifsizTam((*j)["esik"]) : 0;
  return o;
}

std::string bahsisOneriMetni(const BahsisOneri& o) {
  return json{{"tip", o.tip}, {"yuzdeler", o.yuzdeler}, {"tutarlar", o.tutarlar}, {"esik", o.esik}}.dump();
}

FisGorunum fisGorunumCoz(const Satir* p) {
  FisGorunum v;
  if (!p) return v;
  const auto& r = *p;
  v.isletmeAdi = bayrakCoz(r["fis_isletme_adi"], v.isletmeAdi);
  v.siparisProfili = bayrakCoz(r["fis_siparis_profili"], v.siparisProfili);
  v.kisiSayisi = bayrakCoz(r["fis_kisi_sayisi"], v.kisiSayisi);
  v.sifirFiyatli = bayrakCoz(r["fis_sifir_fiyatli"], v.sifirFiyatli);
  v.musteriAdi = bayrakCoz(r["fis_musteri_adi"], v.musteriAdi);
  v.musteriAdresi = bayrakCoz(r["fis_musteri_adresi"], v.musteriAdresi);
  v.kdvHaricToplam = bayrakCoz(r["fis_kdv_haric_toplam"], v.kdvHaricToplam);
  return v;
}

BiletGorunum biletGorunumCoz(const Satir* p) {
  BiletGorunum v;
  if (!p) return v;
  const auto& r = *p;
  v.salonAdi = bayrakCoz(r["bilet_salon_adi"], v.salonAdi);
  v.koltuk = bayrakCoz(r["bilet_koltuk"], v.koltuk);
  v.kisiSayisi = bayrakCoz(r["bilet_kisi_sayisi"], v.kisiSayisi);
  v.kursGecmisi = bayrakCoz(r["bilet_kurs_gecmisi"], v.kursGecmisi);
  v.siparisProfili = bayrakCoz(r["bilet_siparis_profili"], v.siparisProfili);
  v.fiyat = bayrakCoz(r["bilet_fiyat"], v.fiyat);
  v.musteriAdresi = bayrakCoz(r["bilet_musteri_adresi"], v.musteriAdresi);
  v.ayrac = bayrakCoz(r["bilet_ayrac"], v.ayrac);
  v.grubaGoreSirala = bayrakCoz(r["bilet_gruba_gore_sirala"], v.grubaGoreSirala);
  v.birlestir = bayrakCoz(r["bilet_birlestir"], v.birlestir);
  return v;
}

}  // namespace tabvela::data

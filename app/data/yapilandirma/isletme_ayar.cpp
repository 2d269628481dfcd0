#include "app/data/yapilandirma/isletme_ayar.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/json_satir.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

int64_t tamVeya(const Deger& d, int64_t varsayilan) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return static_cast<int64_t>(*r);
  return varsayilan;
}
bool yalnizBir(const Deger& d) { return tamVeya(d, 0) == 1; }

int bayrak(bool b) { return b ? 1 : 0; }

std::string esikJson(const HareketsizEsik& e) {
  json o = json::object();
  o["hareketsiz_uyari"] = bayrak(e.acik);
  o["hareketsiz_sari_dk"] = e.sariDk;
  o["hareketsiz_kirmizi_dk"] = e.kirmiziDk;
  return o.dump();
}

}  // namespace

ui::Soz<IsletmeAyar> getIsletmeAyar(std::string businessId, std::optional<std::string> yapilandirmaId) {
  const auto isletmeSozu = sunucu::backend()
                               .tablo("businesses")
                               .sec("self_siparis_onay_gerekli,wa_bildirim_acik,bildirim_tel,kds_kullan,qr_menu_id,"
                                    "ruhsat_turu")
                               .esit("id", businessId)
                               .tek()
                               .calistir();
  const auto profilSozu = yapSatiriAl(businessId, yapilandirmaId);
  const sunucu::Cevap c = co_await isletmeSozu;
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const Satir is = jsonSatiri(json::parse(c.veri, nullptr, false));
  const Satir p = co_await profilSozu;

  IsletmeAyar a;
  a.yapilandirmaAd = p.metin("ad").value_or("");
  a.yapilandirmaId = p.metin("id").value_or("");
  a.yapilandirmaVarsayilan = yalnizBir(p["varsayilan"]);
  a.onayGerekli = bayrakCoz(is["self_siparis_onay_gerekli"], false);
  a.waAcik = bayrakCoz(is["wa_bildirim_acik"], false);
  a.bildirimTel = is.metin("bildirim_tel").value_or("");
  a.kdsKullan = bosMu(is["kds_kullan"]) || yalnizBir(is["kds_kullan"]);
  a.gonderimKapisi = servisAkisiCoz(p["servis_akisi"]) == "gonder";
  a.siraKullan = a.gonderimKapisi && yalnizBir(p["servis_sira_kullan"]);
  a.qrMenuId = is.metin("qr_menu_id");
  a.varsayilanMenuId = p.metin("menu_id");
  a.fisGorunum = fisGorunumCoz(&p);
  a.biletGorunum = biletGorunumCoz(&p);
  a.ruhsatTuru = is.metin("ruhsat_turu");
  a.girisEkrani = girisEkraniCoz(p["giris_ekrani"]);
  a.bekletIzni = bayrakCoz(p["dogrudan_beklet"], true);
  a.grupAktif = yalnizBir(p["grup_siparis_aktif"]);
  a.grupAraSn = tamVeya(p["grup_siparis_ara_sn"], 90);
  a.grupToplamSn = tamVeya(p["grup_siparis_toplam_sn"], 360);
  a.barHesabi = yalnizBir(p["bar_hesabi_kullan"]);
  a.bolmeKullan = bayrakCoz(p["bolme_kullan"], true);
  a.siparisSonrasi = siparisSonrasiCoz(p["siparis_sonrasi"]);
  a.masaGorunum = masaGorunumCoz(p["masa_gorunum"]);
  a.urunSutun = urunSutunCoz(p["urun_sutun"], p["urun_sutun_tel"]);
  a.bahsisAcik = bayrakCoz(p["bahsis_acik"], true);
  a.bahsisOneri = bahsisOneriCoz(p["bahsis_oneri"]);
  a.kapaliProfiller = kapaliProfillerCoz(p["kapali_profiller"]);
  a.fisProfilId = p.metin("fis_yazdirma_profili_id");
  co_return a;
}

std::string isletmeAyarDegisikligiJson(const IsletmeAyarDegisikligi& d) {
  json o = json::object();
  auto koy = [&o](const char* kolon, const auto& alan, auto cevir) {
    if (alan) o[kolon] = cevir(*alan);
  };
  const auto ayni = [](const auto& v) { return json(v); };
  const auto bayrakJson = [](bool b) { return json(bayrak(b)); };
  const auto kimlik = [](const std::optional<std::string>& s) { return jsonBelki(s); };
  koy("ruhsat_turu", d.ruhsatTuru, ayni);
  koy("self_siparis_onay_gerekli", d.onayGerekli, bayrakJson);
  koy("wa_bildirim_acik", d.waAcik, bayrakJson);
  koy("kds_kullan", d.kdsKullan, bayrakJson);
  koy("qr_menu_id", d.qrMenuId, kimlik);
  koy("bildirim_tel", d.bildirimTel, [](const std::string& t) {
    const std::string k(base::kirp(t));
    return k.empty() ? json() : json(k);
  });
  koy("menu_id", d.varsayilanMenuId, kimlik);
  if (d.fisGorunum) {
    const FisGorunum& f = *d.fisGorunum;
    o["fis_isletme_adi"] = bayrak(f.isletmeAdi);
    o["fis_siparis_profili"] = bayrak(f.siparisProfili);
    o["fis_kisi_sayisi"] = bayrak(f.kisiSayisi);
    o["fis_sifir_fiyatli"] = bayrak(f.sifirFiyatli);
    o["fis_musteri_adi"] = bayrak(f.musteriAdi);
    o["fis_musteri_adresi"] = bayrak(f.musteriAdresi);
    o["fis_kdv_haric_toplam"] = bayrak(f.kdvHaricToplam);
  }
  if (d.biletGorunum) {
    const BiletGorunum& b = *d.biletGorunum;
    o["bilet_salon_adi"] = bayrak(b.salonAdi);
    o["bilet_koltuk"] = bayrak(b.koltuk);
    o["bilet_kisi_sayisi"] = bayrak(b.kisiSayisi);
    o["bilet_kurs_gecmisi"] = bayrak(b.kursGecmisi);
    o["bilet_siparis_profili"] = bayrak(b.siparisProfili);
    o["bilet_fiyat"] = bayrak(b.fiyat);
    o["bilet_musteri_adresi"] = bayrak(b.musteriAdresi);
    o["bilet_ayrac"] = bayrak(b.ayrac);
    o["bilet_gruba_gore_sirala"] = bayrak(b.grubaGoreSirala);
    o["bilet_birlestir"] = bayrak(b.birlestir);
  }
  koy("giris_ekrani", d.girisEkrani, ayni);
  koy("dogrudan_beklet", d.bekletIzni, bayrakJson);
  koy("grup_siparis_aktif", d.grupAktif, bayrakJson);
  koy("grup_siparis_ara_sn", d.grupAraSn, ayni);
  koy("grup_siparis_toplam_sn", d.grupToplamSn, ayni);
  koy("bar_hesabi_kullan", d.barHesabi, bayrakJson);
  koy("bolme_kullan", d.bolmeKullan, bayrakJson);
  koy("siparis_sonrasi", d.siparisSonrasi, ayni);
  koy("masa_gorunum", d.masaGorunum, ayni);
  koy("urun_sutun", d.urunSutun, ayni);
  koy("urun_sutun_tel", d.urunSutunTel, ayni);
  koy("bahsis_acik", d.bahsisAcik, bayrakJson);
  koy("kapali_profiller", d.kapaliProfiller, ayni);
  koy("fis_yazdirma_profili_id", d.fisProfilId, kimlik);
  koy("bahsis_oneri", d.bahsisOneri,
      [](const std::optional<BahsisOneri>& b) { return b ? json(bahsisOneriMetni(*b)) : json(); });
  if (d.gonderimKapisi) {
    o["servis_akisi"] = *d.gonderimKapisi ? "gonder" : "aninda";
    if (!*d.gonderimKapisi) o["servis_sira_kullan"] = 0;
  }
  if (d.siraKullan && !o.contains("servis_sira_kullan")) o["servis_sira_kullan"] = bayrak(*d.siraKullan);
  return o.dump();
}

ui::Soz<> setIsletmeAyar(std::string businessId, IsletmeAyarDegisikligi d, std::optional<std::string> yapilandirmaId) {
  co_await ayarYaz(businessId, isletmeAyarDegisikligiJson(d), yapilandirmaId);
}

ui::Soz<HareketsizEsik> getHareketsizEsik(std::string businessId, std::optional<std::string> yapilandirmaId) {
  const Satir p = co_await yapSatiriAl(businessId, yapilandirmaId);
  co_return hareketsizEsikCoz(&p);
}

ui::Soz<> setHareketsizEsik(std::string businessId, HareketsizEsik e, std::optional<std::string> yapilandirmaId) {
  co_await ayarYaz(businessId, esikJson(e), yapilandirmaId);
}

}  // namespace tabvela::data

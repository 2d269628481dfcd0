#include "app/data/katalog/urun_kaydet.h"

#include <nlohmann/json.hpp>

#include "app/base/hata_kuyusu.h"
#include "app/base/uuid.h"

namespace tabvela::data::katalog {
namespace {

using json = nlohmann::json;

json metin(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

json alanlarJson(const UrunAlanlari& a) {
  json o = json::object();
  o["ad"] = a.ad;
  o["fiyat"] = a.fiyatTipi == "sabit" ? a.fiyat : 0;
  o["fiyat_tipi"] = a.fiyatTipi;
  o["muhasebe_grup_id"] = a.muhasebeGrupId;
  o["kdv_orani"] = a.kdvOrani;
  o["category_id"] = metin(a.categoryId);
  o["prep_station"] = a.prepStation;
  o["birim"] = a.birim;
  o["stok_takip"] = a.stokTakip;
  o["stok_satis_dusmez"] = a.stokTakip && a.stokSatisDusmez;
  o["kritik_stok"] = a.kritikStok ? json(*a.kritikStok) : json(nullptr);
  o["sku"] = metin(a.sku);
  o["barkod"] = metin(a.barkod);
  o["pos_ad"] = metin(a.posAd);
  o["pos_renk"] = metin(a.posRenk);
  o["uretim_ad"] = metin(a.uretimAd);
  o["uretim_tek_satir"] = a.uretimTekSatir;
  o["tek_basina_satilmaz"] = a.tekBasinaSatilmaz;
  o["servis_sira"] = a.servisSira ? json(*a.servisSira) : json(nullptr);
  o["servis_sirasi_devam"] = a.servisSirasiDevam;
  o["combo_stok_sayac"] = a.comboStokSayac;
  o["indirim_edilebilir"] = a.indirimEdilebilir;
  o["ikram_edilebilir"] = a.ikramEdilebilir;
  o["ad_degistirilebilir"] = a.adDegistirilebilir;
  o["kisi_sayisina_bagli"] = a.kisiSayisinaBagli;
  o["once_ara_toplam"] = a.onceAraToplam;
  o["alkollu"] = a.alkollu;
  return o;
}

}  // namespace

ui::Soz<KayitSonucu> urunKaydet(UrunKaydi k) {
  const json alanlar = alanlarJson(k.alanlar);
  std::string id;
  const bool yeni = !k.id.has_value();
  const std::string istek = k.istekId;
  auto parca = [istek](const std::string& anahtar) { return base::uuidTuret(istek, anahtar); };
  if (yeni) {
    // The stamp flag goes into the new row itself: a retry then sends the
    // row as the first try left it.
    json a = alanlar;
    if (k.damga) a["damga_kazandirir"] = *k.damga ? 1 : 0;
    id = co_await addProduct(istek, k.businessId, a);
  } else {
    id = *k.id;
    co_await updateProduct(id, alanlar);
  }
  if (k.damga && !yeni) co_await setProductDamga(id, *k.damga);
  if (yeni && !k.alanlar.tekBasinaSatilmaz)
    for (const auto& ekran : k.ekranlar) {
      std::vector<std::string> tekUrun{id};
      co_await urunleriMenuyeEkle(istek, k.businessId, tekUrun, ekran, k.mevcutButonlar);
    }
  if (yeni && !k.istatistik.empty()) co_await kaydetIstatistikBaglari(k.businessId, {"urun", id}, k.istatistik);
  if (k.talimatlar) co_await setUrunTalimatlari(istek, k.businessId, id, *k.talimatlar, k.mevcutTalimatlar);
  if (k.maliyetDegisti) co_await setUrunMaliyet(id, k.maliyet);
  const RecetePlani recete = recetePlani(k.recete, k.receteKaldirilan);
  for (const auto& s : recete.yaz) {
    if (s.id) co_await updateRecete(*s.id, s.miktar, s.sira);
    else co_await addRecete(parca("recete/" + std::to_string(s.sira)), k.businessId, id, s.malzemeId, s.miktar, s.sira);
  }
  for (const auto& s : recete.sil) co_await deleteRecete(s);
  co_await setUrunGorunum(id, k.aciklama, k.alerjenler, k.alkolYuzde);
  if (k.listeFiyatlari) {
    const ListeFiyatPlani p = listeFiyatPlani(k.alanlar.fiyatTipi == "sabit", k.listeGirdileri, k.kayitliListe);
    for (const auto& [satir, f] : p.guncelle) co_await updateFiyatListeKalem(satir, f);
    for (const auto& [liste, f] : p.ekle) co_await addFiyatListeKalem(parca("liste/" + liste), k.businessId, liste, id, f);
    for (const auto& s : p.sil) co_await deleteFiyatListeKalem(s);
  }
  KayitSonucu sonuc;
  sonuc.id = id;
  if (yeni && k.bekleyenGorsel) {
    try {
      co_await urunGorselYukle(k.businessId, id, *k.bekleyenGorsel);
    } catch (...) {
      sonuc.gorselHatasi = base::hataMetni(std::current_exception());
    }
  }
  co_return sonuc;
}

}  // namespace tabvela::data::katalog

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/islem_parcalari.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "app/base/para.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

Deger bosIseNull(const std::string& s) { return s.empty() ? Deger() : Deger(s); }
Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }

void kaydet(Islem& t, const IslemBaglami& b, const LogKaydi& k) { t.execute(LOG_SQL, logParams(b, k)); }

using base::yuvarla;

// Gross of a bill: unit price × quantity over live, non-complimentary lines.
double brut(Islem& t, const std::string& tabId) {
  const auto r = t.getAll(
      "SELECT COALESCE(SUM(COALESCE(birim_fiyat, 0) * COALESCE(miktar, 1)), 0) AS brut FROM order_items"
      " WHERE tab_id = ? AND deleted_at IS NULL AND COALESCE(durum, '') <> 'iptal' AND COALESCE(ikram, 0) = 0",
      {tabId});
  const Deger& d = r.at(0)["brut"];
  if (const auto* i = std::get_if<int64_t>(&d)) return static_cast<double>(*i);
  if (const auto* f = std::get_if<double>(&d)) return *f;
  return 0;
}

const char* CANLI = "deleted_at IS NULL AND COALESCE(durum, '') <> 'iptal'";

}  // namespace

void openTab(const std::string& businessId, const std::string& tableId, const std::optional<std::string>& userId,
             const std::string& tabId) {
  Veritabani& db = yerelDbGerekli();
  const auto profil = yerelYapilandirmaId(businessId);
  db.execute(
      "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, iskonto_deger, acildi_at, yapilandirma_id)"
      " VALUES (?, ?, ?, 'acik', 'masa', ?, 0, ?, ?)",
      {tabId, businessId, tableId, belki(userId), simdiUtc(), belki(profil)});
}

void openPaketTab(const std::string& businessId, const std::optional<std::string>& userId, const std::string& tabId,
                  const PaketBilgisi& p) {
  Veritabani& db = yerelDbGerekli();
  const auto profil = yerelYapilandirmaId(businessId);
  const bool teslimat = p.tip == "gelal" || p.tip == "paket";
  db.execute(
      "INSERT INTO tabs (id, business_id, durum, tip, paket_durum, siparis_no, musteri_ad, musteri_tel, adres,"
      " acan_user, iskonto_deger, acildi_at, yapilandirma_id) VALUES (?, ?, 'acik', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
      {tabId, businessId, p.tip, teslimat ? Deger(std::string("bekliyor")) : Deger(), bosIseNull(p.siparisNo),
       bosIseNull(p.musteriAd), bosIseNull(p.musteriTel), bosIseNull(p.adres), belki(userId), simdiUtc(),
       belki(profil)});
}

void adisyonuKapat(Islem& t, const std::string& tabId, const std::optional<std::string>& userId,
                   const std::optional<std::string>& musteriId) {
  const std::string simdi = simdiUtc();
  t.execute("UPDATE tabs SET durum = 'kapali', kapatan_user = ?, kapandi_at = ?, musteri_id = COALESCE(?, musteri_id)"
            " WHERE id = ?",
            {belki(userId), simdi, belki(musteriId), tabId});
  t.execute("UPDATE order_items SET durum = 'teslim', updated_at = ? WHERE tab_id = ? AND deleted_at IS NULL"
            " AND durum IN ('yeni', 'hazirlaniyor', 'hazir')",
            {simdi, tabId});
}

void closeTab(const std::string& tabId, const std::optional<std::string>& userId,
              const std::optional<std::string>& musteriId) {
  yerelDbGerekli().writeTransaction([&](Islem& t) { adisyonuKapat(t, tabId, userId, musteriId); });
}

void voidTab(const std::string& tabId, const IslemBaglami& b, const std::optional<Sebep>& sebep,
             const std::optional<IptalOzeti>& ozet) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    std::vector<KaldirilanKalem> canli;
    for (const auto& r : t.getAll(std::string("SELECT gonderildi_at, durum FROM order_items WHERE tab_id = ? AND ") +
                                      CANLI,
                                  {tabId}))
      canli.push_back({!bosMu(r["gonderildi_at"]), r.metin("durum").value_or("")});
    const std::string tur = kaldirmaLogTipi(sebep.has_value(), canli);
    const std::string simdi = simdiUtc();
    const Deger sebepId = sebep ? Deger(sebep->id) : Deger();
    t.execute("UPDATE tabs SET durum = 'iptal', iptal_sebep_id = ?, kapatan_user = ?, kapandi_at = ? WHERE id = ?",
              {sebepId, belki(b.userId), simdi, tabId});
    t.execute(std::string("UPDATE order_items SET durum = 'iptal', iptal_sebep_id = ? WHERE tab_id = ? AND ") + CANLI,
              {sebepId, tabId});
    kaydet(t, sebepliLog(b, sebep),
           {tur == "kalem_geri_al" ? tur : "tabvela_iptal", "tab", tabId,
            ozet ? std::optional<int64_t>(ozet->tutar) : std::nullopt,
            std::to_string(ozet ? ozet->kalemSayisi : 0) + " kalem", std::nullopt});
  });
}

void iptalPaket(const std::string& tabId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto r = t.getAll(
        std::string("SELECT COALESCE(SUM(CASE WHEN COALESCE(ikram, 0) = 0 THEN COALESCE(birim_fiyat, 0) *"
                    " COALESCE(miktar, 1) ELSE 0 END), 0) AS tutar,"
                    " COALESCE(SUM(CASE WHEN modifier_parent_id IS NULL THEN 1 ELSE 0 END), 0) AS adet"
                    " FROM order_items WHERE tab_id = ? AND ") + CANLI,
        {tabId});
    const Deger& td = r.at(0)["tutar"];
    const int64_t tutar = std::holds_alternative<double>(td) ? yuvarla(std::get<double>(td)) : *r[0].sayi("tutar");
    const int64_t adet = *r[0].sayi("adet");
    const std::string simdi = simdiUtc();
    t.execute(std::string("UPDATE order_items SET durum = 'iptal' WHERE tab_id = ? AND ") + CANLI, {tabId});
    t.execute("UPDATE tabs SET paket_durum = 'iptal', durum = 'kapali', kapatan_user = ?, kapandi_at = ? WHERE id = ?",
              {belki(b.userId), simdi, tabId});
    kaydet(t, b, {"paket_iptal", "tab", tabId, tutar, std::to_string(adet) + " kalem", std::nullopt});
  });
}

void moveTab(const std::string& tabId, const std::string& tableId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    t.execute("UPDATE tabs SET table_id = ?, tip = 'masa', paket_durum = NULL WHERE id = ?", {tableId, tabId});
    kaydet(t, b, {"masa_tasi", "tab", tabId, std::nullopt, std::nullopt, tableId});
  });
}

void transferTabYerel(const std::string& tabId, const std::string& userId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto r = t.getAll("SELECT acan_user FROM tabs WHERE id = ?", {tabId});
    const std::optional<std::string> eski = r.empty() ? std::nullopt : r[0].metin("acan_user");
    t.execute("UPDATE tabs SET acan_user = ? WHERE id = ?", {userId, tabId});
    kaydet(t, b, {"sahip_devri", "tab", tabId, std::nullopt, eski, userId});
  });
}

void setKisiSayisi(const std::string& tabId, int64_t kisi) {
  if (kisi < 0 || kisi > 99) throw std::invalid_argument("Kişi sayısı 0 ile 99 arasında olmalı.");
  yerelDbGerekli().execute("UPDATE tabs SET kisi_sayisi = ? WHERE id = ?", {kisi == 0 ? Deger() : Deger(kisi), tabId});
}

void setTabProfil(const std::string& tabId, const std::optional<std::string>& profilId,
                  const std::optional<std::string>& mod) {
  Veritabani& db = yerelDbGerekli();
  if (!profilId || !mod || *mod == "kapali") {
    db.execute("UPDATE tabs SET order_profili_id = ? WHERE id = ?", {belki(profilId), tabId});
    return;
  }
  std::string son4;
  for (char c : tabId)
    if (c != '-') son4 += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  son4 = son4.size() > 4 ? son4.substr(son4.size() - 4) : son4;
  const std::string etiket = (*mod == "gelal" ? "Gel-al #" : "Paket #") + son4;
  db.execute(
      "UPDATE tabs SET order_profili_id = ?,"
      " tip = CASE WHEN table_id IS NULL THEN ? ELSE tip END,"
      " paket_durum = CASE WHEN table_id IS NULL AND paket_durum IS NULL THEN 'bekliyor' ELSE paket_durum END,"
      " siparis_no = CASE WHEN table_id IS NULL AND COALESCE(siparis_no, '') = '' THEN ? ELSE siparis_no END"
      " WHERE id = ?",
      {*profilId, *mod, etiket, tabId});
}

void setDiscount(const std::string& tabId, const std::string& tur, int64_t deger, const IslemBaglami& b,
                 const std::optional<std::string>& indirimId) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto r = t.getAll("SELECT COALESCE(iskonto_kalem_toplam, 0) AS katli FROM tabs WHERE id = ?", {tabId});
    const int64_t katli = r.empty() ? 0 : *r[0].sayi("katli");
    Deger yeniTur = tur.empty() ? Deger() : Deger(tur);
    int64_t yeniDeger = deger;
    if (katli != 0) {
      const int64_t adisyonPayi =
          tur == "tutar" ? deger : tur == "yuzde" ? yuvarla(brut(t, tabId) * static_cast<double>(deger) / 100) : 0;
      yeniDeger = katli + adisyonPayi;
      yeniTur = yeniDeger == 0 ? Deger() : Deger(std::string("tutar"));
    }
    const bool turVar = !tur.empty();
    t.execute("UPDATE tabs SET iskonto_tip = ?, iskonto_deger = ?, iskonto_indirim_id = ?, iskonto_user = ? WHERE id = ?",
              {yeniTur, yeniDeger, turVar ? belki(indirimId) : Deger(), turVar ? belki(b.userId) : Deger(), tabId});
    kaydet(t, b, {"iskonto", "tab", tabId, deger, std::nullopt,
                  turVar ? tur + ":" + std::to_string(deger) : std::string("kaldirildi")});
  });
}

void markOnHesapBasildi(const std::string& tabId) {
  yerelDbGerekli().execute("UPDATE tabs SET on_hesap_at = ? WHERE id = ? AND on_hesap_at IS NULL", {simdiUtc(), tabId});
}

void musteriBaglaYaz(Islem& t, const std::string& tabId, const std::string& musteriId, const IslemBaglami& b) {
  const auto r = t.getAll("SELECT musteri_id FROM tabs WHERE id = ?", {tabId});
  const std::optional<std::string> eski = r.empty() ? std::nullopt : r[0].metin("musteri_id");
  if (eski == musteriId) return;
  t.execute("UPDATE tabs SET musteri_id = ? WHERE id = ?", {musteriId, tabId});
  kaydet(t, b, {"musteri_bagla", "musteri", musteriId, std::nullopt, eski, musteriId});
}

void tabMusteriBaglaYerel(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) { musteriBaglaYaz(t, tabId, musteriId, b); });
}

void tabMusteriKoparYerel(const std::string& tabId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto r = t.getAll("SELECT musteri_id FROM tabs WHERE id = ?", {tabId});
    const std::optional<std::string> eski = r.empty() ? std::nullopt : r[0].metin("musteri_id");
    if (!eski) return;
    t.execute("UPDATE tabs SET musteri_id = NULL WHERE id = ?", {tabId});
    kaydet(t, b, {"musteri_kopar", "musteri", eski, std::nullopt, eski, std::nullopt});
  });
}

void tabIskontoYenile(Islem& t, const std::string& tabId) {
  const auto r = t.getAll(
      "SELECT iskonto_tip, COALESCE(iskonto_deger, 0) AS deger, COALESCE(iskonto_kalem_toplam, 0) AS katli,"
      " (SELECT COALESCE(SUM(COALESCE(iskonto_kurus, 0)), 0) FROM order_items k WHERE k.tab_id = tabs.id"
      "  AND k.deleted_at IS NULL AND COALESCE(k.durum, '') <> 'iptal') AS simdiki"
      " FROM tabs WHERE id = ?",
      {tabId});
  if (r.empty()) return;
  const int64_t katli = *r[0].sayi("katli"), simdiki = *r[0].sayi("simdiki"), deger = *r[0].sayi("deger");
  if (katli == 0 && simdiki == 0) return;
  const std::string tur = r[0].metin("iskonto_tip").value_or("");
  const int64_t adisyonPayi =
      tur == "yuzde" ? yuvarla(brut(t, tabId) * static_cast<double>(deger) / 100) : tur == "tutar" ? deger : 0;
  const int64_t yeni = std::max<int64_t>(0, adisyonPayi - katli) + simdiki;
  t.execute("UPDATE tabs SET iskonto_tip = ?, iskonto_deger = ?, iskonto_kalem_toplam = ? WHERE id = ?",
            {yeni == 0 ? Deger() : Deger(std::string("tutar")), yeni, simdiki, tabId});
}

}  // namespace tabvela::data::adisyon

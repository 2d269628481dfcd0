#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/adisyon/islem_parcalari.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/uuid.h"
#include "app/data/kanal.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }
Deger belki(const std::optional<int64_t>& s) { return s ? Deger(*s) : Deger(); }

std::string yerTutucular(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

std::vector<Deger> degerler(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

std::optional<std::string> kirpilmis(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  const auto k = base::kirp(*s);
  if (k.empty()) return std::nullopt;
  return std::string(k);
}

struct Gonderim {
  Deger at, id;
  bool simdi;
};

// Lines go to production at once unless the bill has a send gate or belongs
// to a group order; one batch id for the whole call.
Gonderim ilkGonderim(const KalemBaglami& b) {
  if (b.gonderimKapisi || b.grupId) return {Deger(), Deger(), false};
  return {simdiUtc(), base::uuid(), true};
}

const char* KALEM_EKLE =
    "INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar, prep_station,"
    " merkez_id, durum, ikram, kdv_orani, not_, secimler, koltuk, gonderildi_at, gonderim_id, servis_sira,"
    " ekleyen_user, created_at, modifier_parent_id, combo_parent_id, combo_ad, combo_dagitim_tabani)"
    " VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

struct YeniKalem {
  std::string id;
  std::optional<std::string> productId;
  std::string urunAd;
  int64_t fiyat = 0;
  std::optional<std::string> prepStation, merkezId;
  std::string durum;
  std::optional<int64_t> kdvOrani;
  std::optional<std::string> not_, secimler;
  std::optional<int64_t> koltuk;
  std::optional<std::string> modifierParent, comboParent, comboAd;
  std::optional<int64_t> dagitimTabani;
};

void kalemYaz(Islem& t, const std::string& businessId, const std::string& tabId, const YeniKalem& k,
              const Gonderim& g, const KalemBaglami& b, const std::optional<std::string>& userId,
              const std::string& simdi) {
  t.execute(KALEM_EKLE, {k.id, businessId, tabId, belki(k.productId), k.urunAd, k.fiyat, belki(k.prepStation),
                         belki(k.merkezId), k.durum, belki(k.kdvOrani), belki(k.not_), belki(k.secimler),
                         belki(k.koltuk), g.at, g.id, b.sira, belki(userId), simdi, belki(k.modifierParent),
                         belki(k.comboParent), belki(k.comboAd), belki(k.dagitimTabani)});
}

void kaydet(Islem& t, const IslemBaglami& b, const LogKaydi& k) { t.execute(LOG_SQL, logParams(b, k)); }

std::string durumu(bool kds, const std::optional<std::string>& istasyon) {
  return std::string(ilkDurum(kds, istasyon ? std::optional<std::string_view>(*istasyon) : std::nullopt));
}

}  // namespace

std::optional<std::string> katliSecimMetni(const std::vector<KatliSecim>& secimler) {
  if (secimler.empty()) return std::nullopt;
  nlohmann::json j = nlohmann::json::array();
  for (const auto& s : secimler) {
    nlohmann::json e = {{"grup", s.grup}, {"secenek", s.secenek}, {"fiyat", s.fiyat}};
    if (s.diyez) e["diyez"] = true;
    j.push_back(std::move(e));
  }
  return j.dump();
}

std::vector<std::string> addItem(const std::string& businessId, const std::string& tabId, const SatisUrunu& urun,
                                 const std::optional<std::string>& userId, bool kdsKullan,
                                 const std::vector<KatliSecim>& secimler, std::optional<int64_t> koltuk,
                                 const KalemBaglami& baglam, const std::vector<CocukSatir>& cocuklar, int adet) {
  if (adet < 1) return {};
  if (!secimler.empty() && !cocuklar.empty())
    throw std::invalid_argument("Aynı kalem için hem fold hem çocuk satır yazılamaz (çift sayım).");
  int64_t birim = urun.fiyat, cocukToplam = 0;
  for (const auto& s : secimler) birim += s.fiyat;
  for (const auto& c : cocuklar) cocukToplam += c.birimFiyat;
  if (birim + cocukToplam < 0) throw std::invalid_argument("Seçenekler kalem fiyatını sıfırın altına düşürüyor.");

  const std::optional<std::string> secimJson = katliSecimMetni(secimler);
  std::vector<std::string> ids;
  const Gonderim g = ilkGonderim(baglam);
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const std::string simdi = simdiUtc();
    const std::string durum = durumu(kdsKullan, urun.prepStation);
    for (int i = 0; i < adet; ++i) {
      YeniKalem k{base::uuid(), urun.id, urun.ad, birim, urun.prepStation, urun.merkezId, durum, urun.kdvOrani,
                  kirpilmis(urun.not_), secimJson, koltuk, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
      kalemYaz(t, businessId, tabId, k, g, baglam, userId, simdi);
      for (const auto& c : cocuklar) {
        const bool kendi = c.prepStation && *c.prepStation != "yok";
        YeniKalem ck{base::uuid(), c.productId, c.urunAd, c.birimFiyat,
                     kendi ? c.prepStation : k.prepStation, kendi ? c.merkezId : k.merkezId,
                     kendi ? durumu(kdsKullan, c.prepStation) : k.durum, c.kdvOrani, std::nullopt, std::nullopt,
                     koltuk, k.id, std::nullopt, std::nullopt, std::nullopt};
        kalemYaz(t, businessId, tabId, ck, g, baglam, userId, simdi);
      }
      ids.push_back(k.id);
    }
    if (g.simdi) baskiUzlastirIste(t, businessId);
  });
  if (g.simdi) baskiUzlastirCalistir(businessId);
  return ids;
}

std::vector<int64_t> komboPaylari(int64_t komboFiyat, const std::vector<KomboParcasi>& parcalar) {
  int64_t ekler = 0;
  std::vector<double> liste, listeArtiEk;
  for (const auto& p : parcalar) {
    const int64_t ek = std::max<int64_t>(0, p.ekFiyat), lf = std::max<int64_t>(0, p.listeFiyat);
    ekler += ek;
    liste.push_back(static_cast<double>(lf));
    listeArtiEk.push_back(static_cast<double>(lf + ek));
  }
  if (komboFiyat - ekler >= 0) {
    auto paylar = base::comboPaylariDagit(komboFiyat - ekler, liste);
    for (size_t i = 0; i < paylar.size(); ++i) paylar[i] += std::max<int64_t>(0, parcalar[i].ekFiyat);
    return paylar;
  }
  return base::comboPaylariDagit(komboFiyat, listeArtiEk);
}

namespace {

// The combo's head and parts inside the caller's transaction; returns the head's id.
std::string komboYaz(Islem& t, const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                     const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                     bool kdsKullan, const KalemBaglami& baglam, const Gonderim& g) {
  if (kombo.birimFiyat < 0) throw std::invalid_argument("Kombo menü fiyatı sıfırın altına düşüyor.");
  const auto paylar = komboPaylari(kombo.birimFiyat, parcalar);
  const std::string basId = base::uuid();
  const std::string simdi = simdiUtc();
  YeniKalem bas{basId, kombo.productId, kombo.komboAd, 0, std::string("yok"), std::nullopt, "teslim",
                kombo.kdvOrani, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                kombo.komboAd, std::nullopt};
  kalemYaz(t, businessId, tabId, bas, g, baglam, userId, simdi);
  for (size_t i = 0; i < parcalar.size(); ++i) {
    const auto& p = parcalar[i];
    const int64_t taban = std::max<int64_t>(0, p.listeFiyat);
    YeniKalem k{base::uuid(), p.productId, p.urunAd, paylar[i], p.prepStation, p.merkezId,
                durumu(kdsKullan, p.prepStation), p.kdvOrani, std::nullopt, p.secimler, std::nullopt,
                std::nullopt, basId, kombo.komboAd, taban == 0 ? std::nullopt : std::optional<int64_t>(taban)};
    kalemYaz(t, businessId, tabId, k, g, baglam, userId, simdi);
  }
  if (g.simdi) baskiUzlastirIste(t, businessId);  // planned once this commit is durable
  return basId;
}

}  // namespace

std::string addCombo(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                     const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                     bool kdsKullan, const KalemBaglami& baglam) {
  if (kombo.birimFiyat < 0) throw std::invalid_argument("Kombo menü fiyatı sıfırın altına düşüyor.");
  const Gonderim g = ilkGonderim(baglam);
  std::string basId;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    basId = komboYaz(t, businessId, tabId, kombo, parcalar, userId, kdsKullan, baglam, g);
  });
  if (g.simdi) baskiUzlastirCalistir(businessId);
  return basId;
}

std::optional<std::string> gonderimYaz(Islem& t, const std::vector<std::string>& ids, bool servisSirasi) {
  if (ids.empty()) return std::nullopt;
  const std::string in = " IN (" + yerTutucular(ids.size()) + ")";
  std::optional<std::string> isletme;
  const std::string simdi = simdiUtc();
  std::vector<Deger> p = {simdi, base::uuid()};
  for (const auto& id : ids) p.push_back(id);
  t.execute("UPDATE order_items SET gonderildi_at = ?, gonderim_id = ? WHERE gonderildi_at IS NULL AND id" + in, p);
  const auto b = t.getAll("SELECT business_id FROM order_items WHERE id = ?", {ids.front()});
  if (!b.empty()) isletme = b[0].metin("business_id");
  if (isletme) baskiUzlastirIste(t, *isletme);
  if (!servisSirasi) return isletme;
  const auto r = t.getAll("SELECT MIN(servis_sira) AS s FROM order_items WHERE servis_sira > 0 AND id" + in,
                          degerler(ids));
  const auto sira = r.at(0).sayi("s");
  if (!sira) return isletme;
  std::vector<Deger> q = {simdi, *sira};
  for (const auto& id : ids) q.push_back(id);
  t.execute("UPDATE order_items SET hazirla_at = ? WHERE hazirla_at IS NULL AND servis_sira = ? AND id" + in, q);
  return isletme;
}

void sendItems(const std::vector<std::string>& ids, bool servisSirasi) {
  if (ids.empty()) return;
  std::optional<std::string> isletme;
  yerelDbGerekli().writeTransaction([&](Islem& t) { isletme = gonderimYaz(t, ids, servisSirasi); });
  if (isletme) baskiUzlastirCalistir(*isletme);
}

namespace {

void iptalYaz(Islem& t, const std::vector<std::string>& ids, const IslemBaglami& b, const std::optional<Sebep>& sebep,
              const std::optional<KalemOzeti>& ozet, bool sadeceCanli) {
  const std::string in = " IN (" + yerTutucular(ids.size()) + ")";
  std::vector<KaldirilanKalem> kalemler;
  for (const auto& r : t.getAll("SELECT gonderildi_at, durum FROM order_items WHERE id" + in +
                                    (sadeceCanli ? " AND COALESCE(durum, '') <> 'iptal'" : ""),
                                degerler(ids)))
    kalemler.push_back({!bosMu(r["gonderildi_at"]), r.metin("durum").value_or("")});
  const std::string tur = kaldirmaLogTipi(sebep.has_value(), kalemler);
  std::vector<Deger> p = {sebep ? Deger(sebep->id) : Deger()};
  for (const auto& id : ids) p.push_back(id);
  t.execute("UPDATE order_items SET durum = 'iptal', iptal_sebep_id = ? WHERE id" + in, p);
  const auto tab = t.getAll("SELECT tab_id FROM order_items WHERE id = ?", {ids.front()});
  if (!tab.empty())
    if (auto tabId = tab[0].metin("tab_id")) tabIskontoYenile(t, *tabId);
  kaydet(t, sebepliLog(b, sebep),
         {tur, "order_item", ids.front(), ozet ? std::optional<int64_t>(ozet->tutar) : std::nullopt,
          ozet ? std::optional<std::string>(iptalKalemMetni(ozet->ad, ozet->miktar)) : std::nullopt,
          std::nullopt});
}

void kalemleriIptal(const std::vector<std::string>& ids, const IslemBaglami& b, const std::optional<Sebep>& sebep,
                    const std::optional<KalemOzeti>& ozet, bool sadeceCanli) {
  if (ids.empty()) return;
  yerelDbGerekli().writeTransaction([&](Islem& t) { iptalYaz(t, ids, b, sebep, ozet, sadeceCanli); });
}

// Of `ids`, those still unsent and live, in the caller's order.
std::vector<std::string> cevrilebilir(Islem& t, const std::vector<std::string>& ids) {
  std::vector<std::string> uygun;
  for (const auto& r : t.getAll("SELECT id FROM order_items WHERE id IN (" + yerTutucular(ids.size()) +
                                    ") AND gonderildi_at IS NULL AND deleted_at IS NULL AND COALESCE(durum, '') <> 'iptal'",
                                degerler(ids)))
    uygun.push_back(*r.metin("id"));
  std::vector<std::string> sirali;
  for (const auto& id : ids)
    if (std::find(uygun.begin(), uygun.end(), id) != uygun.end()) sirali.push_back(id);
  return sirali;
}

void cevirmeYaz(Islem& t, const std::vector<std::string>& sirali, const IslemBaglami& b, const KomboCevirme& k) {
  t.execute("UPDATE order_items SET durum = 'iptal' WHERE id IN (" + yerTutucular(sirali.size()) + ")",
            degerler(sirali));
  const auto tab = t.getAll("SELECT tab_id FROM order_items WHERE id = ?", {sirali.front()});
  if (auto tabId = tab.at(0).metin("tab_id")) tabIskontoYenile(t, *tabId);
  kaydet(t, b, {"kombo_cevir", "order_item", sirali.front(), k.komboFiyat,
                std::to_string(sirali.size()) + " kalem · " + k.ayriToplam, k.komboAd});
}

}  // namespace

void cancelItem(const std::string& kalemId, const IslemBaglami& b, const std::optional<Sebep>& sebep,
                const std::optional<KalemOzeti>& ozet) {
  kalemleriIptal({kalemId}, b, sebep, ozet, false);
}

void cancelItems(const std::vector<std::string>& ids, const IslemBaglami& b, const std::optional<Sebep>& sebep,
                 const std::optional<KalemOzeti>& ozet) {
  kalemleriIptal(ids, b, sebep, ozet, true);
}

void ikramIsaretle(Islem& t, const std::vector<std::string>& ids, bool ikram, const IslemBaglami& b) {
  if (ids.empty()) return;
  const std::string in = " IN (" + yerTutucular(ids.size()) + ")";
  std::vector<Deger> p = {int64_t{ikram ? 1 : 0}, ikram ? belki(b.userId) : Deger()};
  for (const auto& id : ids) p.push_back(id);
  t.execute("UPDATE order_items SET ikram = ?, ikram_user = ? WHERE id" + in, p);
  const auto satirlar =
      t.getAll("SELECT urun_ad, birim_fiyat, miktar, modifier_parent_id FROM order_items WHERE id" + in, degerler(ids));
  double tutar = 0;
  std::vector<std::string> anaAdlar;
  for (const auto& r : satirlar) {
    const Deger& m = r["miktar"];
    const double miktar = std::holds_alternative<double>(m) ? std::get<double>(m) : r.sayi("miktar").value_or(1);
    tutar += static_cast<double>(r.sayi("birim_fiyat").value_or(0)) * miktar;
    if (bosMu(r["modifier_parent_id"])) anaAdlar.push_back(r.metin("urun_ad").value_or(""));
  }
  std::string yeni = anaAdlar.size() == 1
                         ? anaAdlar[0]
                         : std::to_string(anaAdlar.empty() ? satirlar.size() : anaAdlar.size()) + " kalem";
  if (!ikram) yeni += " (ikram kaldırıldı)";
  kaydet(t, b, {"ikram", "order_item", ids.front(), static_cast<int64_t>(std::llround(tutar)), std::nullopt, yeni});
}

void setItemsIkram(const std::vector<std::string>& ids, bool ikram, const IslemBaglami& b) {
  if (ids.empty()) return;
  yerelDbGerekli().writeTransaction([&](Islem& t) { ikramIsaretle(t, ids, ikram, b); });
}

void cancelRows(const std::vector<IptalSatiri>& satirlar, const IslemBaglami& b, const std::optional<Sebep>& sebep) {
  bool bos = true;
  for (const auto& s : satirlar) bos = bos && s.ids.empty();
  if (bos) return;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    for (const auto& s : satirlar)
      if (!s.ids.empty()) iptalYaz(t, s.ids, b, sebep, s.ozet, true);
  });
}

void ikramYapIndirimsiz(const std::vector<std::string>& ids, const IslemBaglami& b) {
  if (ids.empty()) return;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const std::string in = " IN (" + yerTutucular(ids.size()) + ")";
    const auto indirimli = t.getAll("SELECT DISTINCT tab_id FROM order_items WHERE COALESCE(iskonto_kurus, 0) <> 0 AND id" + in,
                                    degerler(ids));
    if (!indirimli.empty()) {
      t.execute("UPDATE order_items SET iskonto_kurus = 0, iskonto_indirim_id = NULL, iskonto_user = NULL WHERE"
                " COALESCE(iskonto_kurus, 0) <> 0 AND id" + in,
                degerler(ids));
      for (const auto& r : indirimli)
        if (const auto tabId = r.metin("tab_id")) tabIskontoYenile(t, *tabId);
    }
    ikramIsaretle(t, ids, true, b);
  });
}

int komboyaCevirKalemleri(const std::vector<std::string>& ids, const IslemBaglami& b, const KomboCevirme& k) {
  if (ids.empty()) return 0;
  int sayi = 0;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    // Keep the caller's order: the first listed qualifying line is the target.
    const auto sirali = cevrilebilir(t, ids);
    if (sirali.empty()) return;
    cevirmeYaz(t, sirali, b, k);
    sayi = static_cast<int>(sirali.size());
  });
  return sayi;
}

std::string komboyaCevir(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                         const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                         bool kdsKullan, const KalemBaglami& baglam, const std::vector<std::string>& ids,
                         const IslemBaglami& b, const KomboCevirme& k) {
  if (ids.empty()) throw std::invalid_argument("Menüye çevrilecek kalem yok.");
  const Gonderim g = ilkGonderim(baglam);
  std::string basId;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto sirali = cevrilebilir(t, ids);
    if (sirali.size() != ids.size())
      throw std::runtime_error("Kalemlerden biri mutfağa gitti ya da kaldırıldı; menüye çevrilmedi.");
    basId = komboYaz(t, businessId, tabId, kombo, parcalar, userId, kdsKullan, baglam, g);
    cevirmeYaz(t, sirali, b, k);
  });
  if (g.simdi) baskiUzlastirCalistir(businessId);
  return basId;
}

std::string komboBilesenDegistir(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                                 const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                                 bool kdsKullan, const KalemBaglami& baglam, const std::vector<std::string>& eskiIds,
                                 const IslemBaglami& b) {
  if (eskiIds.empty()) throw std::invalid_argument("Değişecek menü satırı yok.");
  const Gonderim g = ilkGonderim(baglam);
  std::string basId;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto canli = t.getAll("SELECT id FROM order_items WHERE id IN (" + yerTutucular(eskiIds.size()) +
                                    ") AND deleted_at IS NULL AND COALESCE(durum, '') <> 'iptal'",
                                degerler(eskiIds));
    if (canli.size() != eskiIds.size())
      throw std::runtime_error("Menü satırı bu arada değişti; bileşenler değiştirilmedi.");
    iptalYaz(t, eskiIds, b, std::nullopt, std::nullopt, true);
    basId = komboYaz(t, businessId, tabId, kombo, parcalar, userId, kdsKullan, baglam, g);
  });
  if (g.simdi) baskiUzlastirCalistir(businessId);
  return basId;
}

}  // namespace tabvela::data::adisyon

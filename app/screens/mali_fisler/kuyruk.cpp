/*
 * Turns fiscal documents and their events into rows the screen can draw, and checks the two
 * sheets' inputs. For each document kuyrukSatirlari gathers its own events, lets mali::maliDurum
 * reduce them to a state, then derives the flags, the attention text, the status text and last the
 * badge, which reads what came before. Rows keep the order of the input documents. The clock comes
 * in as `simdi` and nothing is stored between calls. iadeEngeli and kararEngeli return the message
 * of the first failed check, or nullopt when the input may be sent.
 */
#include "app/screens/mali_fisler/kuyruk.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/tarih.h"

namespace tabvela::screens::mali_fisler {

std::string kararAdi(const std::string& s) {
  if (s == "yeniden_kes") return "yeniden kesime açıldı";
  if (s == "elle_yeniden") return "elle yeniden kesildi";
  if (s == "satis_olmadi") return "satış olmadı (iptal)";
  return s;
}

std::string iadeBelgeAdi(const std::string& t) {
  if (t == "gider_pusulasi") return "gider pusulası";
  if (t == "e_arsiv_iade") return "e-Arşiv iade";
  if (t == "fatura") return "fatura";
  return t;
}

std::vector<KuyrukSatiri> kuyrukSatirlari(const std::vector<KuyrukBelgesi>& belgeler, const std::vector<mali::Olay>& olaylar,
                                         base::ZamanMs simdi) {
  std::vector<KuyrukSatiri> out;
  for (const auto& b : belgeler) {
    KuyrukSatiri s;
    s.belge = b;
    std::vector<mali::Olay> kendi;
    for (const auto& e : olaylar)
      if (e.belgeId == b.id) kendi.push_back(e);
    s.durum = mali::maliDurum(kendi);
    s.iade = b.tur == "iade_eslemesi";
    std::string eslenenTur;
    // The first match event in sorted order names the document kind. An event without `belge_turu`
    // still sets eslenmis, and the status text then falls back to "eşlendi".
    for (const auto& e : mali::siralanmis(kendi))
      if (e.tur == "manuel_eslendi") {
        eslenenTur = mali::veriAlani(e.veri, "belge_turu");
        s.eslenmis = true;
        break;
      }
    const auto t = base::utcMetinDate(b.createdAt);
    // 604,800,000 ms is 7 × 24 × 3600 × 1000, and the limit is strict: exactly seven days is not
    // yet overdue. A creation time that does not parse is never overdue.
    s.gecikti = s.iade && s.durum.durum != "eslendi" && t && simdi - *t > 604'800'000;
    s.kararBekliyor = std::find(s.durum.anomaliler.begin(), s.durum.anomaliler.end(), "iptal_karar_bekliyor") !=
                      s.durum.anomaliler.end();
    std::vector<std::string> parca;
    const bool iadeBekliyor = s.iade && s.durum.durum != "eslendi";
    // At most one of these sentences is added, and an unmatched refund comes before the receipt
    // states. Anomalies are appended after it, so the main reason leads the text.
    if (iadeBekliyor) {
      parca.push_back(s.gecikti ? "Gider pusulası 7 gün içinde eşlenmedi (VUK 234)." : "Gider pusulası no'su eşlenmedi.");
    } else if (s.durum.durum == "hata") {
      parca.push_back(mali::hataAciklamasi(s.durum.sonHata.value_or("")));
    } else if (s.durum.durum == "elle") {
      parca.push_back("Fiş numarası eşlenmedi.");
    } else if (s.durum.durum == "iptal" && !s.durum.iptalKarari) {
      parca.push_back("Fiş cihazda iptal edildi.");
    }
    // A short receipt whose rest was receipted on a later generation is done.
    bool sonrakiFisli = false;
    for (const auto& o : belgeler) {
      // The `nesil` comparison also skips the document itself. Refunds are passed over because
      // they do not receipt the remainder of a bill.
      if (o.tabId != b.tabId || o.nesil <= b.nesil || o.tur == "iade_eslemesi") continue;
      std::vector<mali::Olay> oo;
      for (const auto& e : olaylar)
        if (e.belgeId == o.id) oo.push_back(e);
      const auto d = mali::maliDurum(oo);
      if (d.fis && d.durum != "iptal") sonrakiFisli = true;
    }
    for (const auto& a : s.durum.anomaliler)
      if (!(a == "eksik_sepet" && sonrakiFisli)) parca.push_back(mali::anomaliAdi(a));
    // The separator goes in only once there is text, so two parts give "A · B" and one part stays
    // bare.
    for (const auto& p : parca) s.dikkat += (s.dikkat.empty() ? "" : " · ") + p;
    s.dikkatKirmizi = s.kararBekliyor || s.gecikti;
    s.durumMetni = iadeBekliyor ? "İade · belge bekleniyor"
                   : s.iade     ? "İade · " + (eslenenTur.empty() ? std::string("eşlendi") : iadeBelgeAdi(eslenenTur))
                                : mali::durumAdi(s.durum.durum);
    const std::string& d = s.durum.durum;
    // The chain below picks the first match, so its order matters. A completed document with an
    // attention text fails the "Tamam" test and ends at "Dikkat", while a pending decision is
    // tested before that general case and stays red.
    auto rozet = [&s](const char* m, const char* ton) { s.rozet = m, s.rozetTon = ton; };
    if (iadeBekliyor) s.gecikti ? rozet("Süre geçti", "kirmizi") : rozet("Eşleme bekliyor", "sari");
    else if ((d == "tamamlandi" || d == "eslendi") && s.dikkat.empty()) rozet("Tamam", "yesil");
    else if (d == "acik") rozet("Bekliyor", "mavi");
    else if (s.kararBekliyor) rozet("Karar gerekli", "kirmizi");
    else if (s.dikkat.empty() && d == "iptal" && s.durum.iptalKarari) rozet("İptal edildi", "notr");
    else if (!s.dikkat.empty()) rozet("Dikkat", "sari");
    else if (d != "silindi") rozet("Dikkat", "notr");
    else rozet("Silindi", "notr");
    out.push_back(std::move(s));
  }
  return out;
}

bool tumundeMi(const KuyrukSatiri& s) { return s.iade || s.durum.durum != "sepet_yok"; }

std::optional<std::string> iadeEngeli(const std::string& no, const std::string& tarih) {
  if (base::kirp(no).empty()) return "Belge numarasını girin.";
  const std::string_view t = base::kirp(tarih);
  // Fixed dash positions plus a count of exactly two keep further dashes out of the digit places.
  // "2026-1-17" has nine characters and fails on length.
  const bool bicim = t.size() == 10 && t[4] == '-' && t[7] == '-' &&
                     std::all_of(t.begin(), t.end(), [](char c) { return c == '-' || base::rakam(c); }) &&
                     std::count(t.begin(), t.end(), '-') == 2;
  if (!bicim) return "Tarihi YYYY-AA-GG biçiminde girin.";
  return std::nullopt;
}

// The order decides which message is seen: the choice, then permission, then the fields that
// belong to that choice. The sheet calls this on every render and blocks its button on the result.
std::optional<std::string> kararEngeli(const std::string& secim, bool yetkili, const std::string& yeniNo,
                                       const std::string& eskiNo, bool sebepVar) {
  if (secim.empty()) return "Bir seçenek seçin.";
  if (!yetkili) return "Bu seçenek için yetkiniz yok.";
  if (secim == "elle_yeniden") {
    const std::string_view n = base::kirp(yeniNo);
    if (n.empty()) return "Yeni fiş numarasını girin.";
    // With no old number known there is nothing to compare, so the test is skipped. Both sides are
    // trimmed, so "12 " equals "12".
    if (!eskiNo.empty() && n == base::kirp(eskiNo)) return "Yeni fiş numarası iptal edilenle aynı olamaz.";
  }
  if (secim == "satis_olmadi" && !sebepVar) return "Sebep seçin.";
  return std::nullopt;
}

}  // namespace tabvela::screens::mali_fisler

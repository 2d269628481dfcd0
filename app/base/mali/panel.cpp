/*
 * Works out from a bill's documents, events and basket versions what the payment screen shows and
 * which item scopes are already on a receipt. Events are first narrowed to one document, then
 * folded by maliDurum, and the resulting state picks the text. odemePaneliDurumu also looks up the
 * last basket sent, to tell whether the register still shows the right amount, and names the
 * document a hand sale belongs to. Nothing is stored between calls.
 */
#include "app/base/mali/panel.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "app/base/mali/json_coz.h"

namespace tabvela::mali {

using json = nlohmann::json;

namespace {

std::vector<std::string> kapsamMetinleri(const std::string& metin) {
  // Unreadable text becomes JSON null, which is no array, so the version covers nothing; entries
  // that are not strings are skipped.
  const json j = maliJsonOku(metin).value_or(json());
  std::vector<std::string> o;
  if (!j.is_array()) return o;
  for (const auto& e : j)
    if (e.is_string()) o.push_back(e.get<std::string>());
  return o;
}

// A positive number must match exactly, else nullptr; zero or less asks for the highest version.
// The result points into surumler and is valid while that vector is unchanged.
const Surum* surumBul(const std::vector<Surum>& surumler, const std::string& belgeId, int64_t no) {
  const Surum* en = nullptr;
  for (const auto& s : surumler) {
    if (s.belgeId != belgeId) continue;
    if (no > 0 && s.surumNo == no) return &s;
    if (no <= 0 && (!en || s.surumNo > en->surumNo)) en = &s;
  }
  return no > 0 ? nullptr : en;
}

}  // namespace

std::vector<Olay> belgeOlaylari(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                                const std::string& belgeId, int64_t nesil) {
  // Known ids keep another listed document's events out, even when their nesil would match.
  std::set<std::string> bilinen;
  for (const auto& b : belgeler) bilinen.insert(b.id);
  std::vector<Olay> o;
  for (const auto& e : olaylar) {
    if (e.belgeId == belgeId) o.push_back(e);
    else if (!bilinen.count(e.belgeId) && veriSayisi(e.veri, "nesil").value_or(1) == nesil) o.push_back(e);
  }
  return o;
}

std::vector<std::string> fislenmisKapsam(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                                         const std::vector<Surum>& surumler) {
  std::vector<std::string> out;
  for (const auto& b : belgeler) {
    std::vector<Olay> kendi;
    for (const auto& e : olaylar)
      if (e.belgeId == b.id) kendi.push_back(e);
    const BelgeDurumu d = maliDurum(kendi);
    if (d.durum != "tamamlandi" && d.durum != "eslendi") continue;
    // The earliest receipt event decides, even when it names no version: no then stays 0 and
    // surumBul takes the highest.
    int64_t no = 0;
    for (const auto& e : siralanmis(kendi))
      if (e.tur == "tamamlandi" || e.tur == "manuel_eslendi") {
        no = veriSayisi(e.veri, "surum_no").value_or(0);
        break;
      }
    if (const Surum* s = surumBul(surumler, b.id, no))
      for (auto& k : kapsamMetinleri(s->kapsanan)) out.push_back(std::move(k));
  }
  return out;
}

PanelDurumu odemePaneliDurumu(const std::vector<Belge>& belgeler, const std::vector<Olay>& olaylar,
                              const std::vector<Surum>& surumler, int64_t net, int64_t odenen, bool kalemPlani) {
  PanelDurumu p;
  p.kalan = std::max<int64_t>(0, net - odenen);
  // Documents come in any order; on equal generations the first one stays.
  for (const auto& b : belgeler)
    if (!p.belge || b.nesil > p.belge->nesil) p.belge = b;
  const int64_t nesil = p.belge ? p.belge->nesil : 1;
  // Without a document the id searched for is "\x01" and the generation is 1, so events of
  // unlisted documents are collected by their nesil alone.
  const auto kendi = belgeOlaylari(belgeler, olaylar, p.belge ? p.belge->id : std::string("\x01"), nesil);
  if (p.belge || !kendi.empty()) p.durum = maliDurum(kendi);

  // A deleted basket is no longer on the register, so its earlier send must not count; gonderildi
  // stays false and guncel with it.
  if (!p.durum || p.durum->durum != "silindi") {
    const auto sirali = siralanmis(kendi);
    // Walks back from the newest event, so the last basket sent is the one compared.
    for (auto it = sirali.rbegin(); it != sirali.rend(); ++it)
      if (it->tur == "sepet_gonderildi") {
        p.gonderildi = true;
        p.sonSurum = veriSayisi(it->veri, "surum_no").value_or(0);
        // The stored version's total goes before the one in the event, which serves when the
        // version is not at hand.
        const Surum* s = p.belge && p.sonSurum > 0 ? surumBul(surumler, p.belge->id, p.sonSurum) : nullptr;
        p.sonToplam = s ? s->toplam : veriSayisi(it->veri, "toplam").value_or(0);
        break;
      }
  }
  // An item plan covers chosen rows, so its total may differ from the rest and is not compared:
  // 4,000 sent with 10,000 open is still current.
  p.guncel = p.gonderildi && (kalemPlani || p.sonToplam == p.kalan);
  p.beklenen = kalemPlani ? p.sonToplam : p.kalan;
  p.sanal = p.belge && p.belge->sanal;
  if (!p.belge) {
    p.elleNesil = 1;
  } else if (p.durum && terminalMi(p.durum->durum)) {
    p.elleNesil = p.belge->nesil + 1;
  } else {
    p.elleBelgeId = p.belge->id;
    p.elleNesil = p.belge->nesil;
  }

  const std::string d = p.durum ? p.durum->durum : "";
  auto koy = [&p](const char* ton, std::string baslik, std::string metin) {
    p.ton = ton, p.baslik = std::move(baslik), p.metin = std::move(metin);
  };
  // The order of the branches matters. The empty state goes first because later ones dereference
  // p.durum, and the lock goes before the check of guncel, so a cashier taking payment is not told
  // that the basket is out of date. A deleted basket ends in the last branch.
  if (d.empty() || d == "sepet_yok")
    koy("bekliyor", "ÖKC'ye gönderiliyor", "Sepet hazırlanıyor. İnternet yoksa tabvela bağlantı gelince gönderilir.");
  else if (d == "elle")
    koy("uyari", "ÖKC'de elle satıldı", "Fiş numarası henüz eşlenmedi. Mali fiş kuyruğundan girin.");
  else if (d == "hata")
    koy("hata", "ÖKC'ye gönderilemedi", hataAciklamasi(p.durum->sonHata.value_or("")));
  else if (p.durum->kilitli)
    koy("bekliyor", "Kasiyer ÖKC'de ödeme alıyor", "Ödeme bitince bu ekran kendiliğinden kapanır.");
  else if (d == "acik" && !p.guncel)
    koy("uyari", "ÖKC sepeti güncel değil",
        "Son eklenenler henüz ÖKC'ye ulaşmadı. Bağlantı gelince kendiliğinden güncellenir ya da \"Şimdi gönder\"e basın.");
  else if (d == "acik")
    koy("hazir", "ÖKC'de hazır",
        "Ödemeyi ÖKC cihazında alın. Nakit, kart ve bölünmüş ödeme cihazda yapılır; fiş kesilince bu ekran "
        "kendiliğinden kapanır.");
  else if (d == "tamamlandi" && p.kalan > 0)
    koy("uyari", "Fiş kesildi, kalan var", "Kalan tutar için ÖKC'de yeni sepet hazırlanıyor.");
  else if (d == "tamamlandi")
    koy("tamam", "Fiş kesildi", "Tabvela kapanıyor.");
  else if (d == "iptal")
    koy("uyari", "Fiş cihazda iptal edildi", "Tabvela açık kaldı; ÖKC'de yeni sepet hazırlanıyor.");
  else
    koy("bekliyor", "ÖKC'ye gönderiliyor", "Yeni sepet hazırlanıyor.");
  return p;
}

}  // namespace tabvela::mali

/*
 * Builds REST table requests from chained calls, sends them and turns the replies into a Cevap.
 * The chained methods only record state in the object; nothing is sent until calistir(), which has
 * istek() assemble the path, headers and body and hands the reply to cevapOku(). Filters, sort
 * keys and preferences accumulate in call order, while the HTTP method, columns, limit and body
 * are overwritten by the last call that sets them. A long in-list can go out as several requests,
 * one after another, whose rows are joined into one answer.
 */
#include "app/data/sunucu/tablo_sorgusu.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/data/sunucu/backend.h"
#include "app/ui/rota.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::sunucu {
namespace {

using json = nlohmann::json;

}  // namespace

Cevap cevapOku(int durum, const std::string& govde, const std::string& contentRange) {
  Cevap c;
  c.durum = durum;
  // The total follows the last slash: "0-24/3573" gives 3573. A total that is not a number, such
  // as "*", makes stol throw, and sayi stays empty rather than 0.
  if (auto b = contentRange.rfind('/'); b != std::string::npos && b + 1 < contentRange.size()) {
    try {
      c.sayi = std::stol(contentRange.substr(b + 1));
    } catch (const std::exception&) {
    }
  }
  if (durum == 0) {
    c.hata = BackendHatasi{"", "Failed to fetch", 0};
    return c;
  }
  // With exceptions turned off, a body that is not JSON yields a discarded value. A 2xx answer
  // with an empty or unparsable body therefore keeps veri at its default "null", which callers can
  // still parse.
  const auto j = json::parse(govde, nullptr, false);
  if (durum >= 200 && durum < 300) {
    if (!govde.empty() && !j.is_discarded()) c.veri = govde;
    return c;
  }
  // The raw error body is kept even when it is not JSON. The message starts as "HTTP 502" or the
  // like, and is replaced only by a non-empty "message" or, failing that, "error".
  if (!govde.empty()) c.veri = govde;
  BackendHatasi h{"", "HTTP " + std::to_string(durum), durum};
  if (j.is_object()) {
    if (auto k = jsonMetin(j, "code"); !k.empty()) h.code = k;
    if (auto m = jsonMetin(j, "message"); !m.empty()) h.message = m;
    else if (auto e = jsonMetin(j, "error"); !e.empty()) h.message = e;
  }
  c.hata = std::move(h);
  return c;
}

std::string degerTirnakla(const std::string& v) {
  // The empty string is quoted too, so the result is never empty; icListesi relies on that for its
  // commas. The value a,b becomes "a,b" and a"b becomes "a\"b".
  if (v.find_first_of(",()\"\\: ") == std::string::npos && !v.empty()) return v;
  std::string o = "\"";
  for (char ch : v) {
    if (ch == '"' || ch == '\\') o += '\\';
    o += ch;
  }
  return o + "\"";
}

TabloSorgusu& TabloSorgusu::sec(const std::string& k) {
  kolonlar_ = k;
  return *this;
}
TabloSorgusu& TabloSorgusu::say() {
  // HEAD brings no body, so the count arrives through the content-range header and veri stays
  // "null".
  yontem_ = "HEAD";
  tercihler_.push_back("count=exact");
  return *this;
}
TabloSorgusu& TabloSorgusu::sayarakSec(const std::string& k) {
  kolonlar_ = k;
  tercihler_.push_back("count=exact");
  return *this;
}
TabloSorgusu& TabloSorgusu::filtre(const std::string& kolon, std::string ifade) {
  // Appended, not replaced: two conditions on one column, such as gte and lt for a range, both go
  // out. The text is stored raw and encoded in istek().
  filtreler_.emplace_back(kolon, std::move(ifade));
  return *this;
}
TabloSorgusu& TabloSorgusu::esit(const std::string& k, const std::string& d) { return filtre(k, "eq." + d); }
TabloSorgusu& TabloSorgusu::esitDegil(const std::string& k, const std::string& d) { return filtre(k, "neq." + d); }
TabloSorgusu& TabloSorgusu::kucuk(const std::string& k, const std::string& d) { return filtre(k, "lt." + d); }
TabloSorgusu& TabloSorgusu::kucukEsit(const std::string& k, const std::string& d) { return filtre(k, "lte." + d); }
TabloSorgusu& TabloSorgusu::buyuk(const std::string& k, const std::string& d) { return filtre(k, "gt." + d); }
TabloSorgusu& TabloSorgusu::buyukEsit(const std::string& k, const std::string& d) { return filtre(k, "gte." + d); }
TabloSorgusu& TabloSorgusu::bos(const std::string& k) { return filtre(k, "is.null"); }
TabloSorgusu& TabloSorgusu::bosDegil(const std::string& k) { return filtre(k, "not.is.null"); }
namespace {
// The values a and b,c give in.(a,"b,c"); an empty range gives in.().
std::string icListesi(std::vector<std::string>::const_iterator bas, std::vector<std::string>::const_iterator son) {
  std::string l;
  for (auto i = bas; i != son; ++i) l += (l.empty() ? "" : ",") + degerTirnakla(*i);
  return "in.(" + l + ")";
}
}  // namespace

TabloSorgusu& TabloSorgusu::icinde(const std::string& k, const std::vector<std::string>& ds) {
  // Exactly IC_PARCA values still fit in one request. The index is taken before filtre() appends,
  // so it points at the entry added below. That entry holds the whole list, which is what goes out
  // when calistir() does not split.
  if (ds.size() > IC_PARCA && uzunListe_.empty()) {
    uzunListe_ = ds;
    uzunListeFiltre_ = filtreler_.size();
  }
  return filtre(k, icListesi(ds.begin(), ds.end()));
}
TabloSorgusu& TabloSorgusu::veya(const std::string& kosullar) { return filtre("or", "(" + kosullar + ")"); }
TabloSorgusu& TabloSorgusu::degil(const std::string& k, const std::string& op, const std::string& d) {
  return filtre(k, "not." + op + "." + d);
}
TabloSorgusu& TabloSorgusu::sirala(const std::string& k, bool artan) {
  sira_.push_back(k + (artan ? ".asc" : ".desc"));
  return *this;
}
TabloSorgusu& TabloSorgusu::sinir(long n) {
  sinir_ = n;
  return *this;
}
TabloSorgusu& TabloSorgusu::tek() {
  // calistir() recognises the "satir=" prefix, like "count", and then does not split a long list.
  tercihler_.push_back("satir=tek");
  return *this;
}
TabloSorgusu& TabloSorgusu::enFazlaBir() {
  tercihler_.push_back("satir=en-fazla-bir");
  return *this;
}
TabloSorgusu& TabloSorgusu::ekle(const std::string& s) {
  yontem_ = "POST";
  govde_ = s;
  return *this;
}
TabloSorgusu& TabloSorgusu::guncelle(const std::string& d) {
  yontem_ = "PATCH";
  govde_ = d;
  return *this;
}
TabloSorgusu& TabloSorgusu::sil() {
  yontem_ = "DELETE";
  return *this;
}
TabloSorgusu& TabloSorgusu::upsert(const std::string& s, bool yoksay) {
  yontem_ = "POST";
  govde_ = s;
  cakismaId_ = true;
  tercihler_.push_back(yoksay ? "resolution=ignore-duplicates" : "resolution=merge-duplicates");
  return *this;
}
TabloSorgusu& TabloSorgusu::kayitEkle(const std::string& s) {
  upsert(s, true);
  tercihler_.push_back("tekrar=ayni-icerik");
  return *this;
}
TabloSorgusu& TabloSorgusu::sonucuDondur() {
  tercihler_.push_back("return=representation");
  return *this;
}

HttpIstegi TabloSorgusu::istek() const {
  std::vector<std::string> q;
  if (!kolonlar_.empty()) q.push_back("select=" + ui::yuzdeKodla(kolonlar_));
  for (const auto& [k, v] : filtreler_) q.push_back(ui::yuzdeKodla(k) + "=" + ui::yuzdeKodla(v));
  if (!sira_.empty()) {
    std::string s;
    for (const auto& o : sira_) s += (s.empty() ? "" : ",") + o;
    q.push_back("order=" + ui::yuzdeKodla(s));
  }
  // Tests whether a limit was set, not its value, so sinir(0) sends limit=0.
  if (sinir_) q.push_back("limit=" + std::to_string(*sinir_));
  if (cakismaId_) q.push_back("on_conflict=id");
  std::string yol = "/rest/v1/" + ui::yuzdeKodla(tablo_);
  for (size_t i = 0; i < q.size(); ++i) yol += (i ? "&" : "?") + q[i];
  HttpIstegi h{yontem_, yol, {}, govde_};
  if (!govde_.empty()) h.basliklar.emplace_back("content-type", "application/json");
  if (!tercihler_.empty()) {
    std::string p;
    for (const auto& t : tercihler_) p += (p.empty() ? "" : ",") + t;
    h.basliklar.emplace_back("prefer", p);
  }
  return h;
}

ui::Soz<Cevap> TabloSorgusu::calistir() const {
  // Parts only where joining their answers gives the whole one: rows with no
  // limit, order across parts, count or single-row shape.
  const bool parcali = !uzunListe_.empty() && !sinir_ && sira_.empty() && tercihler_.end() ==
      std::find_if(tercihler_.begin(), tercihler_.end(),
                   [](const std::string& t) { return t.rfind("count", 0) == 0 || t.rfind("satir=", 0) == 0; });
  if (!parcali) {
    const HttpYaniti y = co_await b_->istek(istek());
    co_return cevapOku(y.durum, y.govde, y.baslik("content-range"));
  }
  // Everything the parts need is copied before the first wait: the request
  // object may be a temporary gone by then.
  TabloSorgusu parca = *this;
  // The list moves out of the copy, so the values are not held twice; the clear gives the
  // moved-from vector a known state.
  const std::vector<std::string> liste = std::move(parca.uzunListe_);
  parca.uzunListe_.clear();
  const size_t filtre = uzunListeFiltre_;
  Backend* const b = b_;
  json satirlar = json::array();
  bool satirliMi = false;
  Cevap son;
  // Parts run strictly in sequence: 250 values go as 0–99, 100–199 and 200–249, the end being
  // capped at the list size.
  for (size_t bas = 0; bas < liste.size(); bas += IC_PARCA) {
    const auto ilk = liste.begin() + static_cast<std::ptrdiff_t>(bas);
    const auto sonraki = liste.begin() + static_cast<std::ptrdiff_t>(std::min(liste.size(), bas + IC_PARCA));
    // Only the in-list entry is rewritten for each part; the other filters, preferences and body
    // go out unchanged every time.
    parca.filtreler_[filtre].second = icListesi(ilk, sonraki);
    const HttpYaniti y = co_await b->istek(parca.istek());
    son = cevapOku(y.durum, y.govde, y.baslik("content-range"));
    // The first failing part ends the run and its answer is returned alone: rows gathered so far
    // are dropped, but writes made by earlier parts stay in place.
    if (son.hata) co_return son;
    const auto j = json::parse(son.veri, nullptr, false);
    if (j.is_array()) {
      satirliMi = true;
      satirlar.insert(satirlar.end(), j.begin(), j.end());
    }
  }
  // Joined rows replace only veri; durum comes from the last part. If every part returned an empty
  // array the result is "[]", and if no part returned an array, as for a write without returned
  // rows, the last answer stands as it is.
  if (satirliMi) son.veri = satirlar.dump();
  co_return son;
}

}  // namespace tabvela::data::sunucu

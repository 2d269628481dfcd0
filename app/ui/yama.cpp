#include "app/ui/yama.h"

#include <algorithm>
#include <utility>

namespace tabvela::ui {
namespace {

using Dugum = HtmlAgaci::Dugum;

bool adHarfi(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':';
}

bool bosEleman(std::string_view ad) {
  return ad == "input" || ad == "img" || ad == "br" || ad == "hr" || ad == "meta" || ad == "link" ||
         ad == "area" || ad == "base" || ad == "col" || ad == "embed" || ad == "source" || ad == "track" ||
         ad == "wbr";
}

// Patched whole, never inside: the browser builds SVG in its own namespace
// and tables with implied sections, and a select or textarea keeps its
// value logic in morphdom's handling of the element itself.
bool opakEleman(std::string_view ad) {
  return ad == "svg" || ad == "table" || ad == "select" || ad == "textarea" || ad == "math";
}

void jsonMetin(std::string& c, std::string_view m) {
  c += '"';
  for (char ch : m) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      c += '\\';
      c += ch;
    } else if (u < 0x20) {
      static const char onalti[] = "0123456789abcdef";
      c += "\\u00";
      c += onalti[u >> 4];
      c += onalti[u & 15];
    } else {
      c += ch;
    }
  }
  c += '"';
}

class Fark {
 public:
  Fark(const HtmlAgaci& e, const HtmlAgaci& y) : e_(e), y_(y), sinir_(y.html().size() / 2 + 256) {}

  // False when the whole HTML should go instead.
  bool yap(std::string& cikti) {
    const Dugum& ek = e_.dugumler()[0];
    const Dugum& yk = y_.dugumler()[0];
    if (e_.parca(ek) == y_.parca(yk)) {
      cikti = "[]";
      return true;
    }
    if (!cocuklar(ek, yk) || asildi_) return false;
    cikti = "[";
    for (std::size_t i = 0; i < adimlar_.size(); ++i) {
      if (i) cikti += ',';
      cikti += adimlar_[i];
    }
    cikti += ']';
    return true;
  }

 private:
  // The children of two elements of equal start tag. False: they differ in a
  // way only a patch of the element itself expresses.
  bool cocuklar(const Dugum& o, const Dugum& n) {
    const auto& ed = e_.dugumler();
    const auto& yd = y_.dugumler();
    std::vector<std::int32_t> ec, yc;
    for (auto i = o.ilkCocuk; i >= 0; i = ed[i].sonraki) ec.push_back(i);
    for (auto i = n.ilkCocuk; i >= 0; i = yd[i].sonraki) yc.push_back(i);
    if (ec.size() == yc.size()) {
      for (std::size_t i = 0; i < ec.size(); ++i) {
        const Dugum &a = ed[ec[i]], &b = yd[yc[i]];
        if (a.eleman != b.eleman) return false;
        if (!a.eleman && e_.parca(a) != y_.parca(b)) return false;
        if (a.eleman && !ayni(a, b)) return false;
      }
      std::uint32_t sira = 0;
      for (std::size_t i = 0; i < ec.size(); ++i) {
        const Dugum &a = ed[ec[i]], &b = yd[yc[i]];
        if (!a.eleman) continue;
        yol_.push_back({sira++, e_.ad(a)});
        eleman(a, b);
        yol_.pop_back();
      }
      return true;
    }
    // A run of children inserted or removed, the rest kept in order (a line
    // added to a bill, a row deleted): the run alone travels.
    for (auto i : ec)
      if (!ed[i].eleman) return false;
    for (auto i : yc)
      if (!yd[i].eleman) return false;
    const std::size_t en = std::min(ec.size(), yc.size());
    std::size_t on = 0, arka = 0;
    while (on < en && ayni(ed[ec[on]], yd[yc[on]])) ++on;
    while (arka < en - on && ayni(ed[ec[ec.size() - 1 - arka]], yd[yc[yc.size() - 1 - arka]])) ++arka;
    const std::size_t silinen = ec.size() - on - arka, eklenen = yc.size() - on - arka;
    if (silinen && eklenen) return false;
    for (std::size_t i = 0; i < on; ++i) {
      yol_.push_back({std::uint32_t(i), e_.ad(ed[ec[i]])});
      eleman(ed[ec[i]], yd[yc[i]]);
      yol_.pop_back();
    }
    for (std::size_t k = 0; k < arka; ++k) {
      const std::size_t i = ec.size() - 1 - k;  // the path names the page as it is now
      yol_.push_back({std::uint32_t(i), e_.ad(ed[ec[i]])});
      eleman(ed[ec[i]], yd[yc[yc.size() - 1 - k]]);
      yol_.pop_back();
    }
    std::string_view html;
    if (eklenen) {
      const Dugum &ilk = yd[yc[on]], &son = yd[yc[on + eklenen - 1]];
      html = std::string_view(y_.html()).substr(ilk.bas, son.son - ilk.bas);
    }
    std::string a = adim();
    a += ',' + std::to_string(on) + ',' + std::to_string(silinen) + ',';
    jsonMetin(a, html);
    a += ']';
    ekle(std::move(a), html.size());
    return true;
  }

  // Two elements of the same tag and identity, at the current path.
  void eleman(const Dugum& o, const Dugum& n) {
    if (e_.parca(o) == y_.parca(n)) return;
    const std::size_t once = adimlar_.size();
    const std::size_t onceBoy = boyut_;
    if (!o.opak && e_.etiket(o) == y_.etiket(n) && cocuklar(o, n)) return;
    adimlar_.resize(once);  // the element's own step covers what is inside it
    boyut_ = onceBoy;
    std::string a = adim();
    a += ',';
    jsonMetin(a, y_.parca(n));
    a += ']';
    ekle(std::move(a), n.son - n.bas);
  }

  bool ayni(const Dugum& a, const Dugum& b) const {
    return a.eleman == b.eleman && e_.ad(a) == y_.ad(b) && e_.anahtar(a) == y_.anahtar(b);
  }

  // "[path,tags" of the current element.
  std::string adim() const {
    std::string a = "[[";
    for (std::size_t i = 0; i < yol_.size(); ++i) {
      if (i) a += ',';
      a += std::to_string(yol_[i].first);
    }
    a += "],[";
    for (std::size_t i = 0; i < yol_.size(); ++i) {
      if (i) a += ',';
      jsonMetin(a, yol_[i].second);
    }
    a += ']';
    return a;
  }

  void ekle(std::string a, std::size_t boy) {
    boyut_ += boy;
    if (boyut_ > sinir_) asildi_ = true;
    adimlar_.push_back(std::move(a));
  }

  const HtmlAgaci& e_;
  const HtmlAgaci& y_;
  std::vector<std::pair<std::uint32_t, std::string_view>> yol_;
  std::vector<std::string> adimlar_;
  std::size_t boyut_ = 0, sinir_;
  bool asildi_ = false;
};

}  // namespace

void HtmlAgaci::temizle() {
  html_.clear();
  dugumler_.clear();
}

bool HtmlAgaci::oku(std::string html) {
  html_ = std::move(html);
  dugumler_.clear();
  dugumler_.reserve(html_.size() / 24 + 4);
  const std::string_view h = html_;
  const std::uint32_t n = std::uint32_t(h.size());
  dugumler_.push_back(Dugum{.bas = 0, .son = n, .eleman = true});
  // Open elements with their last child so far.
  struct Acik {
    std::int32_t dugum, sonCocuk;
  };
  std::vector<Acik> yigin{{0, -1}};
  auto cocukEkle = [&](Dugum d) {
    const auto no = std::int32_t(dugumler_.size());
    dugumler_.push_back(d);
    Acik& ust = yigin.back();
    if (ust.sonCocuk < 0) dugumler_[ust.dugum].ilkCocuk = no;
    else dugumler_[ust.sonCocuk].sonraki = no;
    ust.sonCocuk = no;
    return no;
  };
  std::uint32_t i = 0;
  while (i < n) {
    if (h[i] != '<') {
      const auto lt = h.find('<', i);
      const std::uint32_t son = lt == std::string_view::npos ? n : std::uint32_t(lt);
      cocukEkle(Dugum{.bas = i, .son = son});
      i = son;
      continue;
    }
    if (i + 1 < n && h[i + 1] == '/') {
      const auto gt = h.find('>', i);
      if (gt == std::string_view::npos) return false;
      const std::string_view ad = h.substr(i + 2, gt - i - 2);
      if (yigin.size() < 2 || this->ad(dugumler_[yigin.back().dugum]) != ad) return false;
      dugumler_[yigin.back().dugum].son = std::uint32_t(gt + 1);
      yigin.pop_back();
      i = std::uint32_t(gt + 1);
      continue;
    }
    if (i + 3 < n && h.substr(i, 4) == "<!--") {
      const auto son = h.find("-->", i + 4);
      if (son == std::string_view::npos) return false;
      cocukEkle(Dugum{.bas = i, .son = std::uint32_t(son + 3)});
      i = std::uint32_t(son + 3);
      continue;
    }
    Dugum d{.bas = i, .eleman = true};
    std::uint32_t j = i + 1;
    while (j < n && adHarfi(h[j])) ++j;
    if (j == i + 1) return false;
    d.adBas = i + 1;
    d.adSon = j;
    // Attributes up to the closing '>', quoted values skipped whole.
    bool anahtarVar = false;
    while (j < n && h[j] != '>') {
      if (h[j] == '"' || h[j] == '\'') {
        const auto kapa = h.find(h[j], j + 1);
        if (kapa == std::string_view::npos) return false;
        j = std::uint32_t(kapa + 1);
        continue;
      }
      if (h[j] == ' ' && !anahtarVar) {
        const std::string_view kalan = h.substr(j + 1);
        const bool k = kalan.substr(0, 8) == "data-k=\"";
        if (k || kalan.substr(0, 4) == "id=\"") {
          const std::uint32_t bas = j + 1 + (k ? 8 : 4);
          const auto kapa = h.find('"', bas);
          if (kapa == std::string_view::npos) return false;
          d.anahtarBas = bas;
          d.anahtarSon = std::uint32_t(kapa);
          anahtarVar = true;
          j = std::uint32_t(kapa + 1);
          continue;
        }
      }
      ++j;
    }
    if (j >= n) return false;
    d.etiketSon = j + 1;
    const std::string_view ad = h.substr(d.adBas, d.adSon - d.adBas);
    d.opak = opakEleman(ad);
    const bool kendiKapanir = h[j - 1] == '/' || bosEleman(ad);
    if (kendiKapanir) d.son = j + 1;
    const auto no = cocukEkle(d);
    i = j + 1;
    if (kendiKapanir) continue;
    if (ad == "textarea" || ad == "script" || ad == "style") {
      // Raw text up to its own end tag.
      const std::string kapanis = "</" + std::string(ad) + ">";
      const auto son = h.find(kapanis, i);
      if (son == std::string_view::npos) return false;
      dugumler_[no].son = std::uint32_t(son + kapanis.size());
      i = dugumler_[no].son;
      continue;
    }
    yigin.push_back({no, -1});
  }
  if (yigin.size() != 1) return false;
  return true;
}

std::string yamaYap(const HtmlAgaci& eski, const HtmlAgaci& yeni) {
  if (eski.bos() || yeni.bos()) return {};
  std::string c;
  Fark f(eski, yeni);
  if (!f.yap(c)) return {};
  return c;
}

YamaYapici::Ileti YamaYapici::sonraki(const std::string& html) {
  if (onceki_.bos()) {
    if (!onceki_.oku(html)) onceki_.temizle();
    return {false, html};
  }
  if (!yeni_.oku(html)) {
    onceki_.temizle();
    yeni_.temizle();
    return {false, html};
  }
  std::string y = yamaYap(onceki_, yeni_);
  std::swap(onceki_, yeni_);
  if (y.empty()) return {false, html};
  return {true, std::move(y)};
}

}  // namespace tabvela::ui

#include "app/ui/yama.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/base/html.h"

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
// Raw text up to its own end tag: no children inside.
bool hamMetinli(std::string_view ad) { return ad == "textarea" || ad == "script" || ad == "style"; }

bool opakEleman(std::string_view ad) {
  return ad == "svg" || ad == "table" || ad == "select" || ad == "textarea" || ad == "math";
}

// The length of the start two texts share, compared a word at a time.
std::size_t ortakBas(std::string_view a, std::string_view b) {
  const std::size_t en = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i + 8 <= en; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  while (i < en && a[i] == b[i]) ++i;
  return i;
}

// The length of the end two texts share, at most en.
std::size_t ortakSon(std::string_view a, std::string_view b, std::size_t en) {
  const char* x = a.data() + a.size();
  const char* y = b.data() + b.size();
  std::size_t i = 0;
  for (; i + 8 <= en; i += 8) {
    std::uint64_t u, v;
    std::memcpy(&u, x - i - 8, 8);
    std::memcpy(&v, y - i - 8, 8);
    if (u != v) break;
  }
  while (i < en && x[-1 - std::ptrdiff_t(i)] == y[-1 - std::ptrdiff_t(i)]) ++i;
  return i;
}

// Element text as our writer escapes it, back to the text itself. False for
// what the browser would read otherwise than as it stands: another entity, a
// carriage return or NUL (the parser rewrites them), a leading line break
// (dropped at the start of some elements).
bool metinCoz(std::string_view m, std::string& c) {
  if (!m.empty() && m[0] == '\n') return false;
  c.reserve(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    const char ch = m[i];
    if (ch == '\r' || ch == '\0') return false;
    if (ch != '&') {
      c += ch;
      continue;
    }
    const std::string_view kalan = m.substr(i);
    bool bulundu = false;
    for (const char k : {'&', '<', '>', '"', '\''}) {
      const std::string_view v = base::htmlKacisi(k);
      if (kalan.substr(0, v.size()) == v) {
        c += k;
        i += v.size() - 1;
        bulundu = true;
        break;
      }
    }
    if (!bulundu) return false;
  }
  return true;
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
  Fark(const HtmlAgaci& e, const HtmlAgaci& y, const OrtakUclar& o)
      : e_(e), y_(y), sinir_(y.html().size() / 2 + 256), onEk_(o.bas), eskiArka_(o.eskiSon),
        kayma_(std::int64_t(y.html().size()) - std::int64_t(e.html().size())) {}

  // False when the whole HTML should go instead.
  bool yap(std::string& cikti) {
    const Dugum& ek = e_.dugumler()[0];
    const Dugum& yk = y_.dugumler()[0];
    if (esit(ek, yk)) {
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
        if (!a.eleman && !esit(a, b)) return false;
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
    if (esit(o, n)) return;
    const std::size_t once = adimlar_.size();
    const std::size_t onceBoy = boyut_;
    if (!o.opak && e_.etiket(o) == y_.etiket(n) && (metinAdimi(o, n) || cocuklar(o, n))) return;
    adimlar_.resize(once);  // the element's own step covers what is inside it
    boyut_ = onceBoy;
    std::string a = adim();
    a += ',';
    jsonMetin(a, y_.parca(n));
    a += ']';
    ekle(std::move(a), n.son - n.bas);
  }

  // Two elements of equal start tag holding text alone (or nothing): only
  // the new text travels, and the glue sets it without reading markup.
  bool metinAdimi(const Dugum& o, const Dugum& n) {
    const auto& ed = e_.dugumler();
    const auto& yd = y_.dugumler();
    auto tekMetin = [](const std::vector<Dugum>& d, const Dugum& el, const HtmlAgaci& a, std::string_view& m) {
      if (el.ilkCocuk < 0) return true;
      const Dugum& c = d[el.ilkCocuk];
      if (c.eleman || c.sonraki >= 0) return false;
      m = a.parca(c);
      return m.empty() || m[0] != '<';  // a comment is markup
    };
    std::string_view eski, yeni;
    if (hamMetinli(e_.ad(o)) || !tekMetin(ed, o, e_, eski) || !tekMetin(yd, n, y_, yeni)) return false;
    std::string cozulen;
    if (!metinCoz(yeni, cozulen)) return false;
    std::string a = adim();
    a += ",0,";
    jsonMetin(a, cozulen);
    a += ']';
    ekle(std::move(a), n.son - n.bas);  // counts as the element it stands for, as a morph would
    return true;
  }

  // The same markup in both renders.
  bool esit(const Dugum& o, const Dugum& n) const {
    if (o.son - o.bas != n.son - n.bas) return false;
    if (n.bas == o.bas) {
      if (o.son <= onEk_) return true;    // within the shared start
      if (o.bas <= onEk_) return false;   // across the first byte that differs
    }
    if (o.bas >= eskiArka_ && std::int64_t(n.bas) == std::int64_t(o.bas) + kayma_) return true;  // within the shared end
    return e_.parca(o) == y_.parca(n);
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
  // The bytes both renders share at the start and at the end: a node
  // wholly inside either run is unchanged without being compared, so the
  // walk costs the size of the change, not of the page.
  std::size_t onEk_, eskiArka_;
  std::int64_t kayma_;  // new size minus old
};

}  // namespace

void HtmlAgaci::temizle() {
  html_.clear();
  dugumler_.clear();
}

bool HtmlAgaci::oku(std::string_view html) {
  html_.assign(html);  // into the buffer of the render before last: no new allocation
  dugumler_.clear();
  dugumler_.reserve(html_.size() / 24 + 4);
  const std::uint32_t n = std::uint32_t(html_.size());
  dugumler_.push_back(Dugum{.bas = 0, .son = n, .eleman = true});
  return tara(0, n, 0);
}

bool HtmlAgaci::degisenleOku(const HtmlAgaci& eski, std::string_view html, const OrtakUclar& o) {
  if (eski.bos()) return false;
  const auto& ed = eski.dugumler_;
  // The deepest element whose content holds every byte that differs, its
  // start and end tags outside them: only its content is read again.
  std::int32_t e = 0;
  std::uint32_t icBas = 0, icSon = std::uint32_t(eski.html_.size());
  for (bool indi = true; indi;) {
    indi = false;
    for (auto c = ed[e].ilkCocuk; c >= 0; c = ed[c].sonraki) {
      const Dugum& d = ed[c];
      if (d.bas > o.bas) break;
      if (!d.eleman || d.son == d.etiketSon || hamMetinli(eski.ad(d))) continue;
      const std::uint32_t kapanis = d.son - (d.adSon - d.adBas + 3);
      if (d.etiketSon <= o.bas && kapanis >= o.eskiSon) {
        e = c;
        icBas = d.etiketSon;
        icSon = kapanis;
        indi = true;
        break;
      }
    }
  }
  // The old nodes of its subtree are [e + 1, sonra).
  std::int32_t sonra = ed[e].sonraki;
  if (sonra < 0) {
    sonra = e + 1;
    while (std::size_t(sonra) < ed.size() && ed[sonra].bas < ed[e].son) ++sonra;
  }
  const std::int64_t kayma = std::int64_t(html.size()) - std::int64_t(eski.html_.size());
  html_.assign(html);
  dugumler_.clear();
  dugumler_.reserve(ed.size() + 16);
  dugumler_.insert(dugumler_.end(), ed.begin(), ed.begin() + e + 1);
  dugumler_[e].ilkCocuk = -1;
  if (!tara(icBas, std::uint32_t(icSon + kayma), e)) return false;
  const std::int32_t kaydir = std::int32_t(dugumler_.size()) - sonra;
  // The element and its ancestors end later by kayma; links past the
  // subtree move with it (no node before it has a first child inside it).
  const std::uint32_t eSon = ed[e].son;
  for (std::int32_t i = 0; i <= e; ++i) {
    Dugum& d = dugumler_[i];
    if (d.son >= eSon) d.son = std::uint32_t(d.son + kayma);
    if (d.sonraki >= sonra) d.sonraki += kaydir;
  }
  for (std::size_t i = std::size_t(sonra); i < ed.size(); ++i) {
    Dugum d = ed[i];
    d.bas = std::uint32_t(d.bas + kayma);
    d.son = std::uint32_t(d.son + kayma);
    if (d.eleman) {
      d.etiketSon = std::uint32_t(d.etiketSon + kayma);
      d.adBas = std::uint32_t(d.adBas + kayma);
      d.adSon = std::uint32_t(d.adSon + kayma);
      if (d.anahtarSon) {
        d.anahtarBas = std::uint32_t(d.anahtarBas + kayma);
        d.anahtarSon = std::uint32_t(d.anahtarSon + kayma);
      }
    }
    if (d.ilkCocuk >= 0) d.ilkCocuk += kaydir;
    if (d.sonraki >= 0) d.sonraki += kaydir;
    dugumler_.push_back(d);
  }
  return true;
}

bool HtmlAgaci::tara(std::uint32_t i, std::uint32_t n, std::int32_t ust) {
  const std::string_view h = html_;
  if (n > h.size() || i > n) return false;
  // Open elements with their last child so far.
  struct Acik {
    std::int32_t dugum, sonCocuk;
  };
  std::vector<Acik> yigin{{ust, -1}};
  auto cocukEkle = [&](Dugum d) {
    const auto no = std::int32_t(dugumler_.size());
    dugumler_.push_back(d);
    Acik& a = yigin.back();
    if (a.sonCocuk < 0) dugumler_[a.dugum].ilkCocuk = no;
    else dugumler_[a.sonCocuk].sonraki = no;
    a.sonCocuk = no;
    return no;
  };
  while (i < n) {
    if (h[i] != '<') {
      const auto lt = h.find('<', i);
      const std::uint32_t son = lt == std::string_view::npos || lt > n ? n : std::uint32_t(lt);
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
    if (hamMetinli(ad)) {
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
  return i == n && yigin.size() == 1;
}


OrtakUclar ortakUclar(std::string_view eski, std::string_view yeni) {
  const std::size_t bas = ortakBas(eski, yeni);
  return {bas, eski.size() - ortakSon(eski, yeni, std::min(eski.size(), yeni.size()) - bas)};
}

std::string yamaYap(const HtmlAgaci& eski, const HtmlAgaci& yeni) {
  return yamaYap(eski, yeni, ortakUclar(eski.html(), yeni.html()));
}

std::string yamaYap(const HtmlAgaci& eski, const HtmlAgaci& yeni, const OrtakUclar& o) {
  if (eski.bos() || yeni.bos()) return {};
  std::string c;
  Fark f(eski, yeni, o);
  if (!f.yap(c)) return {};
  return c;
}

YamaYapici::Ileti YamaYapici::sonraki(const std::string& html) {
  if (onceki_.bos()) {
    if (!onceki_.oku(html)) onceki_.temizle();
    return {false, html};
  }
  const OrtakUclar o = ortakUclar(onceki_.html(), html);
  if (!yeni_.degisenleOku(onceki_, html, o) && !yeni_.oku(html)) {
    onceki_.temizle();
    yeni_.temizle();
    return {false, html};
  }
  std::string y = yamaYap(onceki_, yeni_, o);
  std::swap(onceki_, yeni_);
  if (y.empty()) return {false, html};
  return {true, std::move(y)};
}

}  // namespace tabvela::ui

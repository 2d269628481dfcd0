#include "app/ui/yazici.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "app/base/html.h"

namespace tabvela::ui {
namespace {

bool bosEtiket(std::string_view e) {
  switch (e.size()) {
    case 2: return e == "br" || e == "hr";
    case 3: return e == "img";
    case 4: return e == "meta" || e == "link";
    case 5: return e == "input";
    default: return false;
  }
}

// Appends to a string without a library call per piece: the string is grown
// ahead and filled in place, and cut to what was written when the writer
// ends. A page is thousands of short pieces, so this is most of the time a
// render takes to write.
// The characters base::htmlKacisi writes an entity for, as a table: text is
// mostly plain, and a lookup is the cheapest no.
struct KacanTablo {
  bool t[256] = {};
  constexpr KacanTablo() {
    for (int c = 0; c < 256; ++c) t[c] = !base::htmlKacisi(char(c)).empty();
  }
};
constexpr KacanTablo KACAN;
inline bool kacar(char c) { return KACAN.t[static_cast<unsigned char>(c)]; }

class HtmlYazici {
 public:
  explicit HtmlYazici(std::string& s) : s_(s), n_(s.size()) {}
  ~HtmlYazici() { s_.resize(n_); }
  HtmlYazici(const HtmlYazici&) = delete;

  void ekle(std::string_view m) {
    yer(m.size());
    std::memcpy(s_.data() + n_, m.data(), m.size());
    n_ += m.size();
  }
  void ekle(char c) {
    yer(1);
    s_[n_++] = c;
  }
  // Text and attribute values, escaped as base::htmlKacis does.
  void kacisli(std::string_view m) {
    std::size_t bas = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (!kacar(m[i])) continue;
      const std::string_view k = base::htmlKacisi(m[i]);
      ekle(m.substr(bas, i - bas));
      ekle(k);
      bas = i + 1;
    }
    ekle(m.substr(bas));
  }
  void ozellik(std::string_view ad, std::string_view deger) {
    ekle(' ');
    ekle(ad);
    if (deger.empty()) return;
    ekle("=\"");
    kacisli(deger);
    ekle('"');
  }
  // The string as written so far, for a caller that takes it over; devam()
  // goes on with whatever it left there.
  std::string& bitir() {
    s_.resize(n_);
    return s_;
  }
  void devam() { n_ = s_.size(); }

 private:
  void yer(std::size_t k) {
    if (n_ + k > s_.size()) s_.resize(std::max({s_.capacity(), s_.size() * 2, n_ + k + 256}));
  }
  std::string& s_;
  std::size_t n_;
};

void yaz(const Node& n, HtmlYazici& c, YaziciHedefi& h) {
  switch (n.tur()) {
    case Node::Tur::Bos:
      return;
    case Node::Tur::Metin:
      c.kacisli(n.ad());
      return;
    case Node::Tur::Ham:
      c.ekle(n.ad());
      return;
    case Node::Tur::Parca:
      for (const auto& k : n.cocuklar()) yaz(k, c, h);
      return;
    case Node::Tur::Bilesen:
      h.bilesenYaz(n, c.bitir());
      c.devam();
      return;
    case Node::Tur::Eleman:
      break;
  }
  c.ekle('<');
  c.ekle(n.ad());
  if (!n.anahtarDegeri().empty()) c.ozellik("data-k", n.anahtarDegeri());
  for (const auto& o : n.ozellikler()) c.ozellik(o.ad, o.deger);
  for (const auto& i : n.isleyiciler()) {
    // An id is digits and dots (and the repeat mark): nothing to escape.
    c.ekle(" data-h-");
    c.ekle(i.olay);
    c.ekle("=\"");
    c.ekle(h.isleyiciKaydet(i.fn));
    if (i.tekrar) c.ekle(TEKRAR_ISARETI);
    c.ekle('"');
  }
  c.ekle('>');
  if (bosEtiket(n.ad())) return;
  for (const auto& k : n.cocuklar()) yaz(k, c, h);
  c.ekle("</");
  c.ekle(n.ad());
  c.ekle('>');
}

}  // namespace

void htmlYaz(const Node& n, std::string& c, YaziciHedefi& h) {
  HtmlYazici y(c);
  yaz(n, y, h);
}

std::string htmlYaz(const Node& n) {
  struct Duz : YaziciHedefi {
    std::string isleyiciKaydet(const IsleyiciFn&) override {
      throw std::logic_error("işleyicili ağaç bir bileşen içinde çizilmeli");
    }
    void bilesenYaz(const Node&, std::string&) override {
      throw std::logic_error("bileşenli ağaç bir kök içinde çizilmeli");
    }
  } d;
  std::string c;
  htmlYaz(n, c, d);
  return c;
}

}  // namespace tabvela::ui

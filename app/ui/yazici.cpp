#include "app/ui/yazici.h"

#include <stdexcept>

#include "app/base/html.h"

namespace tabvela::ui {
namespace {

void kacisEkle(std::string& c, const std::string& m) {
  if (m.find_first_of("&<>\"'") == std::string::npos) c += m;
  else c += base::htmlKacis(m);
}

bool bosEleman(const std::string& e) {
  return e == "input" || e == "img" || e == "br" || e == "hr" || e == "meta" || e == "link";
}

void ozellikYaz(std::string& c, const std::string& ad, const std::string& deger) {
  c += ' ';
  c += ad;
  if (deger.empty()) return;
  c += "=\"";
  kacisEkle(c, deger);
  c += '"';
}

}  // namespace

void htmlYaz(const Node& n, std::string& c, YaziciHedefi& h) {
  switch (n.tur()) {
    case Node::Tur::Bos:
      return;
    case Node::Tur::Metin:
      kacisEkle(c, n.ad());
      return;
    case Node::Tur::Ham:
      c += n.ad();
      return;
    case Node::Tur::Parca:
      for (const auto& k : n.cocuklar()) htmlYaz(k, c, h);
      return;
    case Node::Tur::Bilesen:
      h.bilesenYaz(n, c);
      return;
    case Node::Tur::Eleman:
      break;
  }
  c += '<';
  c += n.ad();
  if (!n.anahtarDegeri().empty()) ozellikYaz(c, "data-k", n.anahtarDegeri());
  for (const auto& o : n.ozellikler()) ozellikYaz(c, o.ad, o.deger);
  for (const auto& i : n.isleyiciler())
    ozellikYaz(c, "data-h-" + i.olay, i.tekrar ? h.isleyiciKaydet(i.fn) + TEKRAR_ISARETI : h.isleyiciKaydet(i.fn));
  c += '>';
  if (bosEleman(n.ad())) return;
  for (const auto& k : n.cocuklar()) htmlYaz(k, c, h);
  c += "</";
  c += n.ad();
  c += '>';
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

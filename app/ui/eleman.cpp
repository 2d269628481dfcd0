#include "app/ui/eleman.h"

#include <stdexcept>

#include "app/ui/konsol.h"

namespace tabvela::ui {
namespace {

bool adGecerli(std::string_view ad) {
  if (ad.empty()) return false;
  for (char c : ad)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

char kucuk(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

void Node::ozellikEkle(std::string ad, std::string deger) {
  if (std::string_view(ad) == "class") {
    if (deger.empty()) return;  // clsIf(..., false)
    for (auto& o : ozellikler_)
      if (std::string_view(o.ad) == "class") {
        o.deger += ' ';
        o.deger += deger;
        return;
      }
  }
  if (ad.empty()) return;  // bayrak(..., false)
  ozellikler_.push_back({std::move(ad), std::move(deger)});
}

void Node::cocukEkle(Node n) {
  if (n.tur_ == Tur::Bos) return;
  cocuklar_.push_back(std::move(n));
}

void Node::cocuklarEkle(std::vector<Node> cs) {
  if (cocuklar_.empty() && cocuklar_.capacity() <= cs.size()) {
    // A list built for this element: taken over whole, the empty ones dropped.
    cocuklar_ = std::move(cs);
    std::erase_if(cocuklar_, [](const Node& n) { return n.tur_ == Tur::Bos; });
    return;
  }
  cocuklar_.reserve(cocuklar_.size() + cs.size());
  for (auto& c : cs)
    if (c.tur_ != Tur::Bos) cocuklar_.push_back(std::move(c));
}

Ozellik attr(std::string_view ad, std::string deger) {
  if (!adGecerli(ad) || (ad.size() >= 2 && ad[0] == 'o' && ad[1] == 'n'))
    throw std::invalid_argument("geçersiz özellik adı: " + std::string(ad));
  return {std::string(ad), std::move(deger)};
}

Ozellik bayrak(std::string_view ad, bool acik) {
  if (!acik) return {};
  return attr(ad, "");
}

Ozellik href(std::string_view url) {
  // Browsers ignore leading spaces and control characters, and tabs or line
  // breaks inside the scheme; fold them away before reading the scheme.
  std::string sema;
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ') continue;
    if (c == ':') break;
    if (c == '/' || c == '?' || c == '#') {
      sema.clear();
      break;
    }
    sema += kucuk(c);
  }
  const bool tehlikeli = url.find(':') != std::string_view::npos &&
                         (sema == "javascript" || sema == "vbscript" || sema == "data");
  return {"href", tehlikeli ? std::string("#") : std::string(url)};
}

Ozellik yeniPencere(std::string_view url) {
  Ozellik h = href(url);
  return {"data-pencere", std::move(h.deger)};
}

Node guvenilirSvgHam(std::string_view svg) {
  std::string alt;
  for (char c : svg) alt += kucuk(c);
  if (alt.rfind("<svg", 0) != 0 || alt.find("<script") != std::string::npos ||
      alt.find(" on") != std::string::npos || alt.find("javascript:") != std::string::npos)
    throw std::invalid_argument("guvenilirSvg yalnız betiksiz bir <svg> alır");
  return Node(Node::Tur::Ham, std::string(svg));
}

namespace detay {
void isleyiciHatasi(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& h) {
    konsolaYaz(std::string("[web] işleyici hatası: ") + h.what());
  } catch (...) {
    konsolaYaz("[web] işleyici hatası");
  }
}
}  // namespace detay

}  // namespace tabvela::ui

#include "app/base/xlsx_oku.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::base {
namespace {

// One tag of the XML text: its name (without a namespace prefix), whether
// it closes or closes itself, and where its attributes are.
struct Etiket {
  std::string_view ad, oznitelikler;
  bool kapanis = false, kendindenKapali = false;
  size_t bas = 0, son = 0;  // of the whole tag, son one past '>'
};

std::optional<Etiket> sonrakiEtiket(std::string_view x, size_t from) {
  while (true) {
    const size_t a = x.find('<', from);
    if (a == std::string_view::npos) return std::nullopt;
    if (x.compare(a, 4, "<!--") == 0) {
      const size_t k = x.find("-->", a + 4);
      if (k == std::string_view::npos) return std::nullopt;
      from = k + 3;
      continue;
    }
    if (x.compare(a, 9, "<![CDATA[") == 0) {
      const size_t k = x.find("]]>", a + 9);
      if (k == std::string_view::npos) return std::nullopt;
      from = k + 3;
      continue;
    }
    const size_t b = x.find('>', a);
    if (b == std::string_view::npos) return std::nullopt;
    if (x[a + 1] == '?' || x[a + 1] == '!') {
      from = b + 1;
      continue;
    }
    Etiket e;
    e.bas = a;
    e.son = b + 1;
    std::string_view ic = x.substr(a + 1, b - a - 1);
    if (!ic.empty() && ic.front() == '/') {
      e.kapanis = true;
      ic.remove_prefix(1);
    }
    if (!ic.empty() && ic.back() == '/') {
      e.kendindenKapali = true;
      ic.remove_suffix(1);
    }
    size_t n = 0;
    while (n < ic.size() && ic[n] != ' ' && ic[n] != '\t' && ic[n] != '\r' && ic[n] != '\n') ++n;
    e.ad = ic.substr(0, n);
    if (const size_t iki = e.ad.find(':'); iki != std::string_view::npos) e.ad.remove_prefix(iki + 1);
    e.oznitelikler = ic.substr(n);
    return e;
  }
}

// Text with the five named entities and numeric references resolved; an
// unknown reference stays as written.
std::string cozumle(std::string_view s) {
  std::string o;
  o.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      o += s[i];
      continue;
    }
    const size_t k = s.find(';', i);
    if (k == std::string_view::npos || k - i > 10) {
      o += s[i];
      continue;
    }
    const std::string_view ad = s.substr(i + 1, k - i - 1);
    if (ad == "amp") o += '&';
    else if (ad == "lt") o += '<';
    else if (ad == "gt") o += '>';
    else if (ad == "quot") o += '"';
    else if (ad == "apos") o += '\'';
    else if (ad.size() > 1 && ad[0] == '#') {
      const bool onalti = ad[1] == 'x' || ad[1] == 'X';
      uint32_t v = 0;
      bool tamam = ad.size() > (onalti ? 2u : 1u);
      for (char c : ad.substr(onalti ? 2 : 1)) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (onalti && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (onalti && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || v > 0x10FFFF) {
          tamam = false;
          break;
        }
        v = v * (onalti ? 16 : 10) + static_cast<uint32_t>(d);
      }
      if (tamam && v > 0 && v <= 0x10FFFF) utf8Yaz(o, static_cast<char32_t>(v));
      else o += s.substr(i, k - i + 1);
    } else {
      o += s.substr(i, k - i + 1);
    }
    i = k;
  }
  return o;
}

std::optional<std::string> oznitelik(std::string_view oz, std::string_view ad) {
  size_t i = 0;
  while (i < oz.size()) {
    while (i < oz.size() && (oz[i] == ' ' || oz[i] == '\t' || oz[i] == '\r' || oz[i] == '\n')) ++i;
    const size_t esit = oz.find('=', i);
    if (esit == std::string_view::npos) return std::nullopt;
    std::string_view anahtar = oz.substr(i, esit - i);
    while (!anahtar.empty() && anahtar.back() == ' ') anahtar.remove_suffix(1);
    size_t t = esit + 1;
    while (t < oz.size() && oz[t] == ' ') ++t;
    if (t >= oz.size() || (oz[t] != '"' && oz[t] != '\'')) return std::nullopt;
    const size_t kapa = oz.find(oz[t], t + 1);
    if (kapa == std::string_view::npos) return std::nullopt;
    if (anahtar == ad) return cozumle(oz.substr(t + 1, kapa - t - 1));
    i = kapa + 1;
  }
  return std::nullopt;
}

// The text of every <t> inside x[bas, son) joined (a rich-text string has several).
std::string metinler(std::string_view x, size_t bas, size_t son) {
  std::string o;
  size_t i = bas;
  while (auto e = sonrakiEtiket(x, i)) {
    if (e->bas >= son) break;
    i = e->son;
    if (e->ad != "t" || e->kapanis || e->kendindenKapali) continue;
    const size_t kapa = x.find("</", e->son);
    if (kapa == std::string_view::npos || kapa > son) break;
    o += cozumle(x.substr(e->son, kapa - e->son));
    i = kapa;
  }
  return o;
}

// Where the element opened by e ends: the start of its closing tag.
size_t kapanisi(std::string_view x, const Etiket& e) {
  if (e.kendindenKapali) return e.son;
  size_t derinlik = 1, i = e.son;
  while (auto s = sonrakiEtiket(x, i)) {
    i = s->son;
    if (s->ad != e.ad || s->kendindenKapali) continue;
    if (s->kapanis) {
      if (--derinlik == 0) return s->bas;
    } else {
      ++derinlik;
    }
  }
  return x.size();
}

std::string yolBirlestir(const std::string& hedef) {
  if (!hedef.empty() && hedef.front() == '/') return hedef.substr(1);
  std::string yol = "xl/" + hedef;
  // "xl/../x" style targets.
  size_t p;
  while ((p = yol.find("/../")) != std::string::npos) {
    const size_t onceki = yol.rfind('/', p == 0 ? 0 : p - 1);
    yol.erase(onceki == std::string::npos ? 0 : onceki + 1, p + 4 - (onceki == std::string::npos ? 0 : onceki + 1));
  }
  return yol;
}

const std::string* parca(const std::map<std::string, std::string>& p, const std::string& ad) {
  const auto it = p.find(ad);
  return it == p.end() ? nullptr : &it->second;
}

std::optional<std::string> ilkSayfaYolu(const std::map<std::string, std::string>& p) {
  const std::string* kitap = parca(p, "xl/workbook.xml");
  const std::string* iliskiler = parca(p, "xl/_rels/workbook.xml.rels");
  if (kitap) {
    size_t i = 0;
    std::optional<std::string> rid;
    while (auto e = sonrakiEtiket(*kitap, i)) {
      i = e->son;
      if (e->ad == "sheet" && !e->kapanis) {
        rid = oznitelik(e->oznitelikler, "r:id");
        if (!rid) rid = oznitelik(e->oznitelikler, "id");
        break;
      }
    }
    if (rid && iliskiler) {
      i = 0;
      while (auto e = sonrakiEtiket(*iliskiler, i)) {
        i = e->son;
        if (e->ad == "Relationship" && oznitelik(e->oznitelikler, "Id") == rid)
          if (auto hedef = oznitelik(e->oznitelikler, "Target")) return yolBirlestir(*hedef);
      }
    }
  }
  if (parca(p, "xl/worksheets/sheet1.xml")) return std::string("xl/worksheets/sheet1.xml");
  return std::nullopt;
}

std::vector<std::string> paylasilanlar(const std::map<std::string, std::string>& p) {
  std::vector<std::string> o;
  const std::string* s = parca(p, "xl/sharedStrings.xml");
  if (!s) return o;
  size_t i = 0;
  while (auto e = sonrakiEtiket(*s, i)) {
    i = e->son;
    if (e->ad != "si" || e->kapanis) continue;
    if (e->kendindenKapali) {
      o.emplace_back();
      continue;
    }
    const size_t son = kapanisi(*s, *e);
    o.push_back(metinler(*s, e->son, son));
    i = son;
  }
  return o;
}

}  // namespace

int xlsxSutunu(const std::string& hucre) {
  int n = 0;
  size_t i = 0;
  for (; i < hucre.size(); ++i) {
    const char c = hucre[i];
    if (c >= 'A' && c <= 'Z') n = n * 26 + (c - 'A' + 1);
    else if (c >= 'a' && c <= 'z') n = n * 26 + (c - 'a' + 1);
    else break;
    if (n > 16384) return -1;  // past the last column a sheet has
  }
  return i == 0 ? -1 : n - 1;
}

XlsxOkumasi xlsxSatirlariOku(const std::map<std::string, std::string>& parcalar) {
  XlsxOkumasi o;
  const auto yol = ilkSayfaYolu(parcalar);
  const std::string* sayfa = yol ? parca(parcalar, *yol) : nullptr;
  if (!sayfa) {
    o.hata = "Excel dosyasında sayfa bulunamadı.";
    return o;
  }
  const std::vector<std::string> ortak = paylasilanlar(parcalar);
  const std::string_view x = *sayfa;
  size_t i = 0;
  while (auto e = sonrakiEtiket(x, i)) {
    i = e->son;
    if (e->ad != "row" || e->kapanis) continue;
    CsvSatir satir;
    if (!e->kendindenKapali) {
      const size_t satirSonu = kapanisi(x, *e);
      size_t j = e->son;
      while (auto h = sonrakiEtiket(x, j)) {
        if (h->bas >= satirSonu) break;
        j = h->son;
        if (h->ad != "c" || h->kapanis) continue;
        const int sutun = xlsxSutunu(oznitelik(h->oznitelikler, "r").value_or(""));
        const std::string tip = oznitelik(h->oznitelikler, "t").value_or("n");
        std::string deger;
        if (!h->kendindenKapali) {
          const size_t hucreSonu = kapanisi(x, *h);
          if (tip == "inlineStr") {
            deger = metinler(x, h->son, hucreSonu);
          } else {
            size_t k = h->son;
            while (auto v = sonrakiEtiket(x, k)) {
              if (v->bas >= hucreSonu) break;
              k = v->son;
              if (v->ad == "v" && !v->kapanis && !v->kendindenKapali) {
                const size_t vs = x.find("</", v->son);
                if (vs != std::string_view::npos && vs <= hucreSonu) deger = cozumle(x.substr(v->son, vs - v->son));
                break;
              }
            }
            if (tip == "s") {
              const std::string_view ks = kirp(deger);
              size_t no = 0;
              bool sayi = !ks.empty();
              for (char c : ks) {
                if (!rakam(c) || no > ortak.size()) {
                  sayi = false;
                  break;
                }
                no = no * 10 + static_cast<size_t>(c - '0');
              }
              deger = sayi && no < ortak.size() ? ortak[no] : std::string();
            } else if (tip == "b") {
              deger = kirp(deger) == "1" ? "TRUE" : "FALSE";
            }
          }
          j = hucreSonu;
        }
        const size_t yer = sutun >= 0 ? static_cast<size_t>(sutun) : satir.size();
        if (yer >= satir.size()) satir.resize(yer + 1);
        satir[yer] = std::string(kirp(deger));
      }
      i = satirSonu;
    }
    const bool dolu = std::any_of(satir.begin(), satir.end(), [](const std::string& h) { return !h.empty(); });
    if (dolu) o.satirlar.push_back(std::move(satir));
  }
  return o;
}

}  // namespace tabvela::base

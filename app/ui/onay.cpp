#include "app/ui/onay.h"

#include <algorithm>
#include <map>

#include "app/ui/hizmetler.h"

namespace tabvela::ui {
namespace {

struct Kuyruk {
  std::uint64_t sonNo = 0, sonAbone = 0;
  std::vector<OnayGirdisi> girdiler;
  std::map<std::uint64_t, Soz<bool>> sozler;
  std::map<std::uint64_t, std::function<void()>> aboneler;
  void bildir() {
    auto kopya = aboneler;  // a subscriber may unsubscribe while notified
    for (auto& [_, f] : kopya) f();
  }
};
Kuyruk& q() {
  static Kuyruk k;
  return k;
}

}  // namespace

Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket, OnaySecenekleri s) {
  if (q().aboneler.empty()) return tarayiciOnay(baslik + "\n\n" + mesaj);
  OnayGirdisi g{.no = ++q().sonNo,
                .tur = "onay",
                .baslik = std::move(baslik),
                .mesaj = std::move(mesaj),
                .onayEtiket = std::move(onayEtiket),
                .vazgecEtiket = std::move(s.vazgecEtiket),
                .tehlike = s.tehlike};
  Soz<bool> soz;
  q().sozler.emplace(g.no, soz);
  q().girdiler.push_back(std::move(g));
  q().bildir();
  return soz;
}

Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket) {
  return onayla(std::move(baslik), std::move(mesaj), std::move(onayEtiket), OnaySecenekleri{});
}
Soz<bool> onayla(std::string baslik, std::string mesaj) {
  return onayla(std::move(baslik), std::move(mesaj), "Tamam", OnaySecenekleri{});
}

const std::vector<OnayGirdisi>& onayKuyrugu() { return q().girdiler; }

std::uint64_t onayAbone(std::function<void()> f) {
  q().aboneler.emplace(++q().sonAbone, std::move(f));
  return q().sonAbone;
}
void onayAboneligiBitir(std::uint64_t a) { q().aboneler.erase(a); }

void onayCoz(std::uint64_t no, bool sonuc) {
  auto it = q().sozler.find(no);
  if (it == q().sozler.end()) return;
  Soz<bool> s = it->second;
  q().sozler.erase(it);
  auto& g = q().girdiler;
  g.erase(std::remove_if(g.begin(), g.end(), [no](const OnayGirdisi& x) { return x.no == no; }), g.end());
  q().bildir();
  s.coz(sonuc);
}

Node OnayKatmani(Ctx& c) {
  auto surum = c.useState(0);
  c.useEffect([surum] {
    std::uint64_t a = onayAbone([surum] { surum.guncelle([](int v) { return v + 1; }); });
    return [a] { onayAboneligiBitir(a); };
  });
  const auto& k = onayKuyrugu();
  if (k.empty()) return bos();
  const OnayGirdisi& g = k.front();
  const std::uint64_t no = g.no;
  return div(cls("onay-katmani"), attr("data-diyalog", ""),
             onKeyDown([no](const Olay& o) {
               if (o.tus == "Escape") onayCoz(no, false);
               else if (o.tus == "Enter") onayCoz(no, true);
             }),
             div(cls("onay-perde"), onClick([no] { onayCoz(no, false); })),
             div(cls("onay-kart"), attr("role", "dialog"), attr("aria-modal", "true"),
                 h2(cls("onay-baslik"), g.baslik), p(cls("onay-mesaj"), g.mesaj),
                 div(cls("onay-dugmeler"),
                     button(cls("onay-vazgec"), type("button"), onClick([no] { onayCoz(no, false); }),
                            g.vazgecEtiket),
                     button(cls("onay-tamam"), clsIf("tehlike", g.tehlike), type("button"),
                            onClick([no] { onayCoz(no, true); }), g.onayEtiket))));
}

}  // namespace tabvela::ui

namespace tabvela::ui::detay {
void onayKuyrugunuTemizle() {
  q().girdiler.clear();
  q().sozler.clear();
}
}  // namespace tabvela::ui::detay

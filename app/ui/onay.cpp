/*
 * Queues confirmations and notices and shows the first of them as a modal dialog. One
 * function-local Kuyruk holds the entries, the Soz that each one settles, the layers'
 * subscriptions and the registered inner layers. A request adds its entry and notifies the
 * subscribers, which re-render; a key, a tap or the system back then reaches onayCoz, which
 * removes the entry, notifies again and settles the Soz. While nobody is subscribed, requests go
 * to the browser's own boxes instead. A layer subscribes in its effect, so a dialog requested
 * before that effect has run takes the browser path.
 */
#include "app/ui/onay.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/base/metin.h"
#include "app/ui/geri.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui {
namespace {

struct Kuyruk {
  // The counters are raised before use, so numbers start at 1 and 0 is free to mean "not
  // registered".
  std::uint64_t sonNo = 0, sonAbone = 0, sonKatman = 0;
  std::vector<OnayGirdisi> girdiler;
  // Keyed by entry number. An entry and its Soz are added and removed together.
  std::map<std::uint64_t, Soz<bool>> sozler;
  std::map<std::uint64_t, ui::Islev<void()>> aboneler;
  std::vector<std::uint64_t> icKatmanlar;  // registration order
  // Because the loop runs over a copy, a subscriber added during a round waits for the next one,
  // and one removed during it is still called.
  void bildir() {
    auto kopya = aboneler;  // a subscriber may unsubscribe while notified
    for (auto& [_, f] : kopya) f();
  }
};
Kuyruk& q() {
  static Kuyruk k;
  return k;
}

// Stores the Soz and the entry before notifying, so a subscriber that reads the queue or answers
// at once finds both. The map and the caller hold copies of one Soz and rely on them sharing their
// result: onayCoz settles the stored copy and the caller sees it.
Soz<bool> kuyrugaEkle(OnayGirdisi g) {
  g.no = ++q().sonNo;
  Soz<bool> soz;
  q().sozler.emplace(g.no, soz);
  q().girdiler.push_back(std::move(g));
  q().bildir();
  return soz;
}

std::string asciiKucuk(std::string_view s) {
  std::string k(s);
  // std::tolower is undefined for negative values other than EOF, and bytes of UTF-8 letters are
  // negative where char is signed, hence the cast to unsigned char.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// A notice's close settles the returned Soz; answered true or false alike.
Soz<> uyariGoster(std::string baslik, std::string hataMetni) {
  std::string mesaj = hamHataCevir(hataMetni);
  if (q().aboneler.empty()) {
    tarayiciUyari(baslik + "\n\n" + mesaj);
    return Soz<>::hazir();
  }
  Soz<> kapandi;
  // The continuation holds its own copy of kapandi, so the Soz outlives this function and settles
  // once the entry is answered.
  kuyrugaEkle({.tur = "uyari", .baslik = std::move(baslik), .mesaj = std::move(mesaj), .onayEtiket = "Tamam"})
      .sonra([kapandi](const Soz<bool>&) { kapandi.coz(); });
  return kapandi;
}

}  // namespace

bool yikiciEtiket(std::string_view etiket) {
  // Turkish lowercasing is needed here: "SİL" has to become "sil" and "KALDIR" has to become
  // "kaldır", which ASCII rules would not give.
  const std::string k = base::trKucuk(base::kirp(etiket));
  for (std::string_view kelime : {std::string_view("sil"), std::string_view("kaldır")}) {
    if (k == kelime) return true;
    // Sizes are in bytes. For "kalemi sil" (10 bytes) the last 3 are compared from offset 7 and
    // the byte at 6 must be a blank; "kalemisil" ends in the word too but has "i" before it, so it
    // fails. The strict size test keeps the index of that blank from going below zero.
    if (k.size() > kelime.size() && k.compare(k.size() - kelime.size(), kelime.size(), kelime) == 0 &&
        k[k.size() - kelime.size() - 1] == ' ')
      return true;
  }
  return false;
}

// The groups are tried from top to bottom and the first hit returns, so a text with both a network
// phrase and "permission denied" gets the network wording. Matching runs on a lowercased copy,
// while an unmatched text is returned as it came.
std::string hamHataCevir(std::string_view metin) {
  const std::string k = asciiKucuk(metin);
  auto var = [&](std::string_view s, std::size_t baslangic = 0) { return k.find(s, baslangic); };
  const auto yok = std::string::npos;
  for (const char* s : {"failed to fetch", "networkerror", "network request failed", "load failed"})
    if (var(s) != yok) return "İnternete ulaşılamadı. Bağlantıyı kontrol edip tekrar deneyin.";
  if (var("row-level security") != yok || var("permission denied") != yok) return "Bu işlem için yetkin yok.";
  if (var("duplicate key value") != yok) return "Bu kayıt zaten var; sayfayı yenileyip tekrar deneyin.";
  // Looks for "violates ", then one of three constraint kinds, then " constraint", in that order
  // but not necessarily adjacent. In "violates check constraint" v is 0, the search for "check"
  // starts at 9 (the length of "violates ") and " constraint" is found at 14. Each later "violates
  // " gets its own try; "violates unique constraint" matches no kind and falls through.
  for (std::size_t v = var("violates "); v != yok; v = var("violates ", v + 1)) {
    for (std::string_view tur : {"foreign key", "check", "not-null"}) {
      const std::size_t t = var(tur, v + 9);
      if (t != yok && var(" constraint", t + tur.size()) != yok)
        return "Kayıt kurallara uymadığı için yazılamadı. Sayfayı yenileyip tekrar deneyin.";
    }
  }
  return std::string(metin);
}

Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket, OnaySecenekleri s) {
  if (q().aboneler.empty()) return tarayiciOnay(baslik + "\n\n" + mesaj);
  // Must run before onayEtiket is moved into the entry below, since the label is what decides when
  // the caller left tehlike unset.
  const bool tehlike = s.tehlike.value_or(yikiciEtiket(onayEtiket));
  return kuyrugaEkle({.tur = "onay",
                      .baslik = std::move(baslik),
                      .mesaj = std::move(mesaj),
                      .onayEtiket = std::move(onayEtiket),
                      .vazgecEtiket = std::move(s.vazgecEtiket),
                      .tehlike = tehlike});
}

Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket) {
  return onayla(std::move(baslik), std::move(mesaj), std::move(onayEtiket), OnaySecenekleri{});
}
Soz<bool> onayla(std::string baslik, std::string mesaj) {
  return onayla(std::move(baslik), std::move(mesaj), "Tamam", OnaySecenekleri{});
}

void uyar(std::string baslik, std::string hataMetni) { uyariGoster(std::move(baslik), std::move(hataMetni)); }
Soz<> uyarBekle(std::string baslik, std::string hataMetni) {
  return uyariGoster(std::move(baslik), std::move(hataMetni));
}

const std::vector<OnayGirdisi>& onayKuyrugu() { return q().girdiler; }

std::uint64_t onayAbone(ui::Islev<void()> f) {
  q().aboneler.emplace(++q().sonAbone, std::move(f));
  return q().sonAbone;
}
void onayAboneligiBitir(std::uint64_t a) { q().aboneler.erase(a); }

// Removes the Soz and the entry first, then notifies, then settles. Code waiting on the answer
// therefore runs with the queue already advanced and may queue another dialog. A second answer for
// the same number finds no Soz and returns without notifying.
void onayCoz(std::uint64_t no, bool sonuc) {
  auto it = q().sozler.find(no);
  if (it == q().sozler.end()) return;
  // Copied out because erasing the map element invalidates it.
  Soz<bool> s = it->second;
  q().sozler.erase(it);
  auto& g = q().girdiler;
  g.erase(std::remove_if(g.begin(), g.end(), [no](const OnayGirdisi& x) { return x.no == no; }), g.end());
  q().bildir();
  s.coz(sonuc);
}

std::uint64_t icKatmanKaydet() {
  q().icKatmanlar.push_back(++q().sonKatman);
  q().bildir();
  return q().sonKatman;
}
// Removes by value, so inner layers may close in any order; the last one left in the list becomes
// the one that shows the queue.
void icKatmanBirak(std::uint64_t kayit) {
  auto& k = q().icKatmanlar;
  k.erase(std::remove(k.begin(), k.end(), kayit), k.end());
  q().bildir();
}
bool icKatmanVarMi() { return !q().icKatmanlar.empty(); }

Node OnayKatmani(Ctx& c, const OnayKatmaniProps& p) {
  auto surum = c.useState(0);
  // An inner layer registers on its first render, before the root layer
  // (mounted after the screens) renders in the same pass, so the dialog
  // never shows twice for a frame.
  auto& kayit = c.useRef<std::uint64_t>(0);
  // The ref keeps the number across renders, so a layer registers once and not on every render.
  if (p.ic && !kayit.current) kayit.current = icKatmanKaydet();
  auto* kayitp = &kayit;
  c.useEffect([surum, kayitp] {
    // The queue lives outside the component state, so raising surum is what makes this layer
    // render again after a change.
    std::uint64_t a = onayAbone([surum] { surum.guncelle([](int v) { return v + 1; }); });
    // The system back answers the shown dialog with no.
    std::uint64_t geri = geriKatmaniKaydet(GeriSirasi::diyalog, [] {
      // With an empty queue this reports that it handled nothing; otherwise it looks up the front
      // entry at the moment of the press, not at registration.
      if (onayKuyrugu().empty()) return false;
      onayCoz(onayKuyrugu().front().no, false);
      return true;
    });
    // Undoes all three registrations. Without the release, a closed sheet's number would stay last
    // in the list and no mounted layer would show the queue.
    return [a, geri, kayitp] {
      geriKatmaniBirak(geri);
      onayAboneligiBitir(a);
      if (kayitp->current) icKatmanBirak(kayitp->current);
      kayitp->current = 0;
    };
  });
  const tema::Renkler& r = tema::useRenkler(c);  // a hook: before any early return
  const auto& ic = q().icKatmanlar;
  // Exactly one kind of layer can show: the root needs an empty list, an inner one needs to be its
  // last member.
  const bool gosterir = p.ic ? (!ic.empty() && ic.back() == kayit.current) : ic.empty();
  const auto& k = onayKuyrugu();
  if (k.empty() || !gosterir) return bos();

  const OnayGirdisi& g = k.front();
  // The handlers capture the number by value, because g refers to a queue element that is gone
  // once answered. It also ties a late tap to the entry it was drawn for.
  const std::uint64_t no = g.no;
  const bool onay = g.tur == "onay";
  using kit::Stil;
  using namespace tema;
  auto dugme = [&](std::string_view zemin, std::string_view yazi) {
    return Stil()
        .ek("flex", "1")
        .ek("min-height", 53)
        .ek("border", "none")
        .ek("border-radius", Yaricap.md)
        .ek("background", zemin)
        .ek("color", yazi)
        .ek("font-family", "inherit")
        .yazi(Yazi.onemli)
        .str();
  };
  Node dugmeler = div(cls("onay-dugmeler"), style(Stil().ek("padding", Bosluk.lg).ek("gap", Bosluk.sm).ek("margin", "0")));
  if (onay)
    dugmeler.cocukEkle(button(cls("onay-vazgec"), type("button"), attr("data-diyalog-hayir", ""),
                              style(dugme(r.diyalogBant, r.metin)), onClick([no] { onayCoz(no, false); }),
                              g.vazgecEtiket));
  // Drawn for both kinds; a notice has this button alone.
  dugmeler.cocukEkle(button(cls("onay-tamam"), clsIf("tehlike", g.tehlike), type("button"),
                            attr("data-diyalog-evet", ""),
                            style(g.tehlike ? dugme(r.kirmiziDolgu, r.aksanMetin) : dugme(r.aksanEylem, r.aksanMetin)),
                            onClick([no] { onayCoz(no, true); }), g.onayEtiket));
  return div(cls("onay-katmani"), attr("data-diyalog", g.tur),
             onKeyDown([no](const Olay& o) {
               if (o.tus == "Escape") onayCoz(no, false);
               else if (o.tus == "Enter") onayCoz(no, true);
             }),
             div(cls("onay-perde"), onClick([no] { onayCoz(no, false); })),
             div(cls("onay-kart"), attr("role", onay ? "alertdialog" : "dialog"), attr("aria-modal", "true"),
                 style(Stil()
                           .ek("max-width", 405)
                           .ek("padding", "0")
                           .ek("overflow", "hidden")
                           .ek("background", r.yuzey)
                           .ek("color", r.metin)
                           .ek("border-radius", Yaricap.lg)
                           .ek("box-shadow", golge.modal)),
                 div(cls("onay-bant"),
                     style(Stil()
                               .ek("min-height", 50)
                               .ek("display", "flex")
                               .ek("align-items", "center")
                               .ek("justify-content", "center")
                               .ek("padding", "0 16px")
                               .ek("background", r.diyalogBant)),
                     h2(cls("onay-baslik kit-iki-satir"), style(Stil().ek("margin", "0").yazi(Yazi.onemli)), g.baslik)),
                 ui::p(cls("onay-mesaj"),
                   style(Stil().ek("margin", "0").ek("padding", "16px 16px 0").ek("color", r.metinAcik).yazi(Yazi.govde)),
                   g.mesaj),
                 std::move(dugmeler)))
      // Each entry its own element: the page hides an answered one at once.
      .anahtar("diyalog-" + std::to_string(no));
}

Node OnayKatmani(Ctx& c) { return OnayKatmani(c, OnayKatmaniProps{}); }

}  // namespace tabvela::ui

namespace tabvela::ui::detay {
// Subscriptions and counters stay, and subscribers are not notified. As numbering goes on, an
// answer to a dropped entry cannot hit a newer one.
void onayKuyrugunuTemizle() {
  q().girdiler.clear();
  q().sozler.clear();
  q().icKatmanlar.clear();
}
}  // namespace tabvela::ui::detay

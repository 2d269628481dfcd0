// Dialogs that resolve later. onayla() queues a confirmation and returns a
// Soz that settles true (confirmed) or false; the mounted dialog layer shows
// the queue's first entry only, so queued dialogs are answered in order.
// With no layer mounted the browser's own confirm box answers instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::ui {

struct OnaySecenekleri {
  std::string vazgecEtiket = "Vazgeç";
  bool tehlike = false;  // destructive look for the confirm button
};

// Overloads rather than default arguments: GCC 12 destroys a defaulted
// class-type argument twice when the call sits inside co_await.
Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket, OnaySecenekleri secenekler);
Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket);  // "Vazgeç", not destructive
Soz<bool> onayla(std::string baslik, std::string mesaj);                         // confirm label "Tamam"

struct OnayGirdisi {
  std::uint64_t no = 0;
  std::string tur;  // "onay"
  std::string baslik, mesaj, onayEtiket, vazgecEtiket;
  bool tehlike = false;
};

// The queue as layers see it.
const std::vector<OnayGirdisi>& onayKuyrugu();
// A layer's subscription: f runs after every change of the queue.
std::uint64_t onayAbone(std::function<void()> f);
void onayAboneligiBitir(std::uint64_t abone);
// Answers entry no (ignored when it was already answered) and notifies layers.
void onayCoz(std::uint64_t no, bool sonuc);

// The dialog layer: mount one at the root. Escape answers no and Enter yes
// while an entry is shown (the page prevents the keys' default action);
// tapping the backdrop answers no.
Node OnayKatmani(Ctx& c);

}  // namespace tabvela::ui

namespace tabvela::ui::detay {
// Drops every pending entry unanswered (a host tearing the page down).
void onayKuyrugunuTemizle();
}  // namespace tabvela::ui::detay

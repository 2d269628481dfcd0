// Dialogs that resolve later. onayla() queues a confirmation and returns a
// Soz that settles true (confirmed) or false; uyar() queues a notice. One
// queue serves the whole page: the dialog layer shows its first entry only,
// so queued dialogs are answered in order. With no layer mounted the
// browser's own confirm and alert boxes answer instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::ui {

struct OnaySecenekleri {
  std::string vazgecEtiket = "Vazgeç";
  // Destructive look for the confirm button; unset: yikiciEtiket(confirm label).
  std::optional<bool> tehlike;
};

// Overloads rather than default arguments: GCC 12 destroys a defaulted
// class-type argument twice when the call sits inside co_await.
Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket, OnaySecenekleri secenekler);
Soz<bool> onayla(std::string baslik, std::string mesaj, std::string onayEtiket);  // "Vazgeç"
Soz<bool> onayla(std::string baslik, std::string mesaj);                         // confirm label "Tamam"

// A notice with the error text in plain words (hamHataCevir) and one "Tamam".
void uyar(std::string baslik, std::string hataMetni);
// The same notice; settles when it is closed.
Soz<> uyarBekle(std::string baslik, std::string hataMetni);

// True when the trimmed label is "sil" or "kaldır", or ends with a blank and
// one of them, in any letter case ("Kalemi sil", "Kaldır"; not "Silinmiş").
bool yikiciEtiket(std::string_view etiket);

// Backend and network error texts in words a cashier can act on; any other
// text comes back unchanged.
std::string hamHataCevir(std::string_view metin);

struct OnayGirdisi {
  std::uint64_t no = 0;
  std::string tur{};  // "onay" (confirmation) or "uyari" (notice)
  std::string baslik{}, mesaj{}, onayEtiket{}, vazgecEtiket{};
  bool tehlike = false;
};

// The queue as layers see it.
const std::vector<OnayGirdisi>& onayKuyrugu();
// A layer's subscription: f runs after every change of the queue or of the
// inner layers.
std::uint64_t onayAbone(ui::Islev<void()> f);
void onayAboneligiBitir(std::uint64_t abone);
// Answers entry no (ignored when it was already answered) and notifies layers.
void onayCoz(std::uint64_t no, bool sonuc);

// Inner layers (one inside every open sheet) register while mounted; the
// latest registered one shows the queue and the root layer stays empty.
std::uint64_t icKatmanKaydet();
void icKatmanBirak(std::uint64_t kayit);
bool icKatmanVarMi();

// The dialog layer. The root mounts one; a sheet mounts an inner one (ic).
// Escape answers no and Enter yes while an entry is shown (the page decides
// on the key at once and prevents its default action); tapping the backdrop
// answers no.
struct OnayKatmaniProps {
  bool ic = false;
  bool operator==(const OnayKatmaniProps&) const = default;
};
Node OnayKatmani(Ctx& c, const OnayKatmaniProps& p);
Node OnayKatmani(Ctx& c);  // the root layer

}  // namespace tabvela::ui

namespace tabvela::ui::detay {
// Drops every pending entry unanswered (a host tearing the page down).
void onayKuyrugunuTemizle();
}  // namespace tabvela::ui::detay

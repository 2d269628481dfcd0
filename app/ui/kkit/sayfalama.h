// Paging of back-office lists: the arithmetic, the hook that slices a list,
// and the two pager bars (the list kit's from page 0, the flat kit's from 1).
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/kkit/stil.h"

namespace tabvela::ui::kkit {

struct SayfaBilgisi {
  int sayfa{};        // the page shown, from 0: the requested one clamped to the last
  int sayfaSayisi{};  // at least 1
  int ilk{}, son{};     // row numbers shown, from 1; 0-0 for an empty list
};
SayfaBilgisi sayfaHesapla(int toplam, int sayfa, int sayfaBoyu = K_SAYFA_BOYU);

template <class T>
struct KSayfalamaDurumu {
  std::vector<T> dilim{};  // rows of the current page
  int sayfa = 0;         // clamped
  ui::Islev<void(int)> setSayfa;
  int toplam = 0;
};

// A list shrinking under a filter never leaves the page past its end: the
// page shown is clamped to the last one.
template <class T>
KSayfalamaDurumu<T> useKSayfalama(Ctx& c, const std::vector<T>& liste, int sayfaBoyu = K_SAYFA_BOYU) {
  auto sayfa = c.useState(0);
  const SayfaBilgisi b = sayfaHesapla(static_cast<int>(liste.size()), *sayfa, sayfaBoyu);
  KSayfalamaDurumu<T> d{};
  d.sayfa = b.sayfa;
  d.toplam = static_cast<int>(liste.size());
  if (b.son > 0) d.dilim.assign(liste.begin() + (b.ilk - 1), liste.begin() + b.son);
  d.setSayfa = [sayfa](int s) { sayfa.set(std::max(0, s)); };
  return d;
}

struct KSayfalamaProps {
  int toplam = 0;
  int sayfa = 0;  // from 0
  ui::Islev<void(int)> onSayfa;
  int sayfaBoyu = K_SAYFA_BOYU;
};
Node KSayfalama(Ctx& c, const KSayfalamaProps& p);

// The flat kit's page buttons for page (from 1) of n: page 1, the last page
// and every page within 2 of the current one; 0 stands for one "…".
std::vector<int> envSayfaDugmeleri(int sayfa, int sayfaSayisi);

struct KEnvSayfalamaProps {
  int toplam = 0;
  int sayfa = 1;  // from 1
  ui::Islev<void(int)> onSayfa;
  int sayfaBoyu = K_SAYFA_BOYU;
};
Node KEnvSayfalama(Ctx& c, const KEnvSayfalamaProps& p);

}  // namespace tabvela::ui::kkit

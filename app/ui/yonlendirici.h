// The router: a screen stack over the registered routes (ekran_kaydi.h),
// kept in step with the browser's history so deep links, reloads and the
// browser's back button work. Screens below the top stay mounted (their state
// survives going back) but hidden. A path that names no screen shows
// BulunamadiEkrani.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/rota.h"

namespace tabvela::ui {

// The route of one stack entry, as its screen sees it.
struct RotaBilgisi {
  std::string yol;     // normalised path
  std::string kalip;   // the matched pattern ("" for the index, also for no match)
  bool bulundu = false;
  Parametreler parametreler, sorgu;
  // The path parameter ad, else the query parameter ad, else "".
  std::string param(std::string_view ad) const;
  std::string adres() const;  // path and query, as pushed to history
  bool operator==(const RotaBilgisi&) const = default;
};

class Yonlendirici {
 public:
  struct Giris {
    std::uint64_t no;
    int sira;  // position in the browser's history
    std::shared_ptr<const RotaBilgisi> rota;
    EkranFn ekran;
  };

  Yonlendirici(std::string_view adres, int sira, ui::Islev<void()> degisti);

  void push(std::string_view adres);     // a new screen on top
  void replace(std::string_view adres);  // the top screen swapped (the old one unmounts)
  bool back();                           // false at the root: nothing happens
  bool canGoBack() const { return yigin_.size() > 1; }
  const RotaBilgisi& ust() const { return *yigin_.back().rota; }
  const std::vector<Giris>& yigin() const { return yigin_; }

  // The page's history moved (back/forward button): follow it without
  // writing history again. A back while a sheet or dialog is open closes
  // that instead (geri.h) and keeps the screen.
  void gecmisDegisti(std::string_view adres, int sira);

 private:
  Giris giris(std::string_view adres, int sira);
  std::vector<Giris> yigin_;
  std::uint64_t sonNo_ = 0;
  ui::Islev<void()> degisti_;
};

struct EkranYiginiProps {
  std::string adres = "/";  // the address the page was loaded at
  int sira = 0;             // its history position
  bool operator==(const EkranYiginiProps&) const = default;
};
// Without a YonlendiriciKoku above, the stack owns its router.
Node EkranYigini(Ctx& c, const EkranYiginiProps& p);

// Owns the router for everything below it, so a stack can be remounted (a
// frame that wraps it appears or is rebuilt) without losing its history.
struct YonlendiriciKokuProps {
  std::string adres = "/";
  int sira = 0;
  Node cocuk;
};
Node YonlendiriciKoku(Ctx& c, const YonlendiriciKokuProps& p);
// The top screen's route, for components above the stack (gates, frames);
// they re-render on every navigation.
const RotaBilgisi& useUstRota(Ctx& c);

// The route of the screen that c belongs to.
const RotaBilgisi& useRota(Ctx& c);
// The router of the mounted stack; throws std::logic_error outside it.
Yonlendirici& useYonlendirici(Ctx& c);
// The mounted router, for hosts (popstate) and code outside components; null when none.
Yonlendirici* yonlendirici();

Node BulunamadiEkrani(Ctx& c);

}  // namespace tabvela::ui

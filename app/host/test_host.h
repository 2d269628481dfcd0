// The native host for tests: the same components render to HTML in-process,
// on a simulated clock. Tests dispatch events by handler id, advance time and
// read the HTML and the page requests the app made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/mesaj.h"
#include "app/ui/dongu.h"
#include "app/ui/kok.h"
#include "app/ui/sayfa.h"

namespace tabvela::host {

// Timers on a clock that moves only when told to.
class SimuleDongu : public ui::Dongu {
 public:
  ui::ZamanlayiciNo zamanla(double ms, bool tekrar, ui::Islev<void()> f) override;
  void iptal(ui::ZamanlayiciNo no) override;
  double simdi() const override { return simdi_; }
  // Fires the earliest timer due at or before sinir; false when none is.
  bool birSonraki(double sinir);
  void zamaniAyarla(double t) { simdi_ = t; }
  std::size_t bekleyenSayisi() const { return zamanlayicilar_.size(); }

 private:
  struct Z {
    double zaman;
    double aralik;  // 0: once
    std::uint64_t sira;
    ui::Islev<void()> f;
  };
  std::map<ui::ZamanlayiciNo, Z> zamanlayicilar_;
  ui::ZamanlayiciNo sonNo_ = 0;
  std::uint64_t sira_ = 0;
  double simdi_ = 0;
};

class TestHost : public ui::SayfaKoprusu {
 public:
  // Mounts kok; boot-time storage snapshot and surroundings as a page would send.
  explicit TestHost(ui::Node kok, ui::Ortam ortam = {}, std::map<std::string, std::string> depo = {});
  ~TestHost() override;
  TestHost(const TestHost&) = delete;

  const std::string& html() const { return kok_.html(); }
  ui::Kok& kok() { return kok_; }

  // Calls a handler as the page would, then lets zero-delay work run. An id
  // hid() gave goes with the render it was read from (unless o names one),
  // as the page's events name the render they were shown in; any other id
  // means the latest.
  bool olay(std::string_view hid, ui::Olay o = {});
  // The id of an <olay> handler found by the first occurrence of yakin in the
  // HTML: the handler of the start tag it lies in, else the nearest
  // data-h-<olay> attribute before it. Throws when there is none.
  std::string hid(std::string_view olay, std::string_view yakin) const;
  bool tikla(std::string_view yakin) { return olay(hid("click", yakin), {.tur = "click"}); }
  // A protocol message, as the glue would post it.
  bool mesaj(std::string_view json, const KokYapici& kokYap = {});

  void ilerlet(double ms);  // moves the clock, firing every timer due on the way
  void calis();             // runs what is due now (renders batched into one per turn)
  double simdi() const { return dongu_.simdi(); }
  std::size_t bekleyenZamanlayici() const { return dongu_.bekleyenSayisi(); }

  // Page requests the app made, oldest first, and their answers.
  std::vector<ui::SayfaIstegi> istekler;
  void yanitla(std::uint64_t no, ui::Yanit y);
  std::vector<std::string> konsol;

  void gonder(const ui::SayfaIstegi& i) override { istekler.push_back(i); }

 private:
  SimuleDongu dongu_;
  ui::Kok kok_;
  mutable std::map<std::string, std::uint64_t, std::less<>> okunan_;  // id -> the render hid() read it from
};

}  // namespace tabvela::host

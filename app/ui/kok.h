// The root of a mounted component tree: renders dirty instances, keeps each
// instance's last HTML so unchanged ones cost nothing, dispatches page events
// to handlers by id, and runs effects after each render. One Kok per page;
// hosts own it and call turSonu() at the end of every event-loop turn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/ortam.h"

namespace tabvela::ui {

class Kok {
 public:
  // cikis receives the whole app HTML after every render that changed something.
  explicit Kok(ui::Islev<void(const std::string&)> cikis);
  ~Kok();
  Kok(const Kok&) = delete;

  // Mounts kok (usually one component) under the Ortam provider and renders.
  void bagla(Node kok, Ortam ortam = {});
  // Unmounts everything: every effect cleanup runs, timers stop.
  void sok();

  // Calls the handler named by id (from a data-h-* attribute) as shown in
  // the page render the event names (o.cizim, a cizimSayisi(); the latest
  // when 0). The instance's current handlers and those of its last eight
  // shown renders are honoured, each calling its own render's closure;
  // anything older or unknown returns false, which is not an error.
  bool olay(std::string_view hid, const Olay& o);

  void ortamAyarla(const Ortam& o);
  const Ortam& ortam() const { return ortam_; }

  // Renders what is dirty, sends the HTML and runs the effects that render
  // scheduled. Safe to call any time; does nothing when nothing changed.
  void turSonu();

  // A host that holds output back (until a write is durable) says when the
  // page got it: then ids stay honoured for what the page shows, not for
  // what was rendered. Without the call every output counts as shown.
  void gosterimiIzle() { gosterimIzleniyor_ = true; }
  void gosterildi(std::uint64_t cizim) { gosterilen_ = cizim; }

  const std::string& html() const { return html_; }
  // Sends the last render's HTML again (the page lost track of its DOM).
  void yenidenGonder();
  std::uint64_t cizimSayisi() const { return cizimSayisi_; }  // renders sent so far

  // The Kok of the running page (set by bagla), for code outside components.
  static Kok* etkin();

  // internal: used by hooks
  void kirlet(detay::Ornek* o);
  detay::Ornek* bul(std::uint32_t no) const;

 private:
  friend class Ctx;
  void isle(detay::Ornek& o);
  void ornekCiz(detay::Ornek& o);
  void ornekSok(detay::Ornek& o);
  void tanimGuncelle(detay::Ornek& o, std::shared_ptr<const BilesenTanimi> t);
  std::unique_ptr<detay::Ornek> ornekYap(detay::Ornek* ebeveyn, const Node& n);
  void topla(const detay::Ornek& o, std::string& c) const;
  void etkileriCalistir();

  ui::Islev<void(const std::string&)> cikis_;
  std::unique_ptr<detay::Ornek> kok_;
  std::unordered_map<std::uint32_t, detay::Ornek*> ornekler_;
  std::vector<std::pair<std::uint32_t, detay::EtkiYuvasi*>> etkiler_;
  std::uint32_t sonNo_ = 0;
  Ortam ortam_;
  std::string html_;
  bool kirli_ = false, planli_ = false, ciziliyor_ = false;
  bool isleyicide_ = false;  // a handler runs, and olay() renders after it
  std::uint64_t cizimSayisi_ = 0;
  bool gosterimIzleniyor_ = false;
  std::uint64_t gosterilen_ = 0;
  std::uint64_t sonAdlanan_ = 0;  // the newest page render an event named
  std::vector<std::uint32_t> cizilenler_;  // instances rendered in this turn
  // The element trees of this turn, freed once its output has gone out.
  std::vector<Node> atilacak_;
  std::uint64_t gosterilen() const { return gosterimIzleniyor_ ? gosterilen_ : cizimSayisi_; }
  std::shared_ptr<bool> yasiyor_;
};

}  // namespace tabvela::ui

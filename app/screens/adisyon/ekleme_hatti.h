// The bill screen's add pipeline: every product tap goes through it. One add
// runs at a time; plain taps made meanwhile wait in order (at most 20) and
// run one after another, each on the next turn of the event loop; anything
// else is dropped while busy. A failed add shows "Ürün eklenemedi" with its
// message and drops the waiting taps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/kalem_islemleri.h"
#include "app/screens/adisyon/dokunus_kuyrugu.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

inline constexpr const char* EKLENEMEDI_BASLIGI = "Ürün eklenemedi";

// One add as a tap, a sheet or a scan asks for it.
struct Ekleme {
  std::string urunId{};
  std::vector<data::adisyon::KatliSecim> talimatlar{};  // folded onto the line
  std::vector<data::adisyon::CocukSatir> secenekler{};  // option rows under the unit
  std::optional<int64_t> koltuk{};           // explicit seat
  std::optional<int> adet{};                 // explicit quantity
  // From a sheet: a name or price typed at sale, a choice member's own values.
  std::optional<data::adisyon::SatisUrunu> urun{};
  std::optional<int64_t> sira{};  // a choice group's course in place of the product's
  bool duz() const { return talimatlar.empty() && secenekler.empty() && !koltuk && !adet && !urun && !sira; }
};

class EklemeHatti : public std::enable_shared_from_this<EklemeHatti> {
 public:
  // Runs one add's steps (ensure the bill, resolve, write); its failure is
  // shown through `hata` (title, message).
  using Calistirici = ui::Islev<ui::Soz<>(const Ekleme&)>;
  using HataGoster = ui::Islev<void(const std::string& baslik, const std::string& mesaj)>;
  static std::shared_ptr<EklemeHatti> yap(Calistirici calistir, HataGoster hata);

  void ekle(Ekleme e);
  bool mesgul() const { return kuyruk_.mesgul(); }
  std::size_t bekleyen() const { return kuyruk_.bekleyenSayisi(); }
  // The screen's latest closures (they capture the latest render's values).
  void ayarla(Calistirici calistir, HataGoster hata) {
    calistir_ = std::move(calistir);
    hata_ = std::move(hata);
  }

 private:
  EklemeHatti(Calistirici c, HataGoster h) : calistir_(std::move(c)), hata_(std::move(h)) {}
  void calistir(Ekleme e);

  Calistirici calistir_;
  HataGoster hata_;
  DokunusKuyrugu<Ekleme> kuyruk_;
};

}  // namespace tabvela::screens::adisyon

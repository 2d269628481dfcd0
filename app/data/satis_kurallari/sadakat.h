// Stamp loyalty: one campaign per business (the oldest live one is the one
// the setup screen edits), the products whose sale earns a stamp, and a
// customer's stamp balance. Stamps are written by the backend when a bill
// with a customer closes, once per bill; the pages never write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::satis_kurallari {

struct SadakatKampanya {
  std::string ad;
  int64_t hedef = 10;
  std::optional<std::string> odulProductId, baslangicGun, bitisGun, aciklama;  // days: YYYY-MM-DD
  bool aktif = true;
  bool operator==(const SadakatKampanya&) const = default;
};
struct KampanyaHatalari {
  std::string ad, hedef, bitis;
  bool bos() const { return ad.empty() && hedef.empty() && bitis.empty(); }
};
KampanyaHatalari kampanyaHatalari(const SadakatKampanya& k);

// Campaigns not deleted, oldest first (flags as 0/1).
extern const tanim::OkumaTanimi SADAKAT_KAMPANYALARI;
SorguSonucu useSadakatKampanyaKurulum(ui::Ctx& c);  // the first row is the one set up
// Active products not deleted, by name, with their mark.
extern const tanim::OkumaTanimi DAMGA_URUNLERI;
SorguSonucu useDamgaUrunler(ui::Ctx& c);

// The header check box over the products shown: all marked, some, none.
enum class BaslikDurumu { Bos, Kismi, Tam };
struct DamgaUrunu {
  std::string id;
  bool isaretli = false;
};
BaslikDurumu baslikDurumu(const std::vector<DamgaUrunu>& gorunen);
// What pressing the header writes: every shown product is marked, or — when
// all are — unmarked; only those whose mark changes, none of the hidden ones.
struct TopluDegisim {
  std::vector<std::string> idler;
  bool deger = true;
};
TopluDegisim baslikBasimi(const std::vector<DamgaUrunu>& gorunen);

// Backend writes (trimmed texts, empty = none); each throws the backend's
// error and re-runs the polled reads. `id`: the form's, the same for every
// retry of one attempt.
ui::Soz<std::string> addSadakatKampanya(std::string id, std::string businessId, SadakatKampanya k);
ui::Soz<> updateSadakatKampanya(std::string id, SadakatKampanya k);
ui::Soz<> setProductDamga(std::string productId, bool deger);
ui::Soz<> setProductDamgaToplu(std::vector<std::string> productIds, bool deger);  // nothing for an empty list

struct SadakatBakiye {
  int64_t bakiye = 0, hedef = 0;
  bool odulHazir = false;  // a target above 0 reached
  bool yuklendi = false;
};
// The customer's balance and today's target (the backend's day); 0 and no
// reward for a customer without movements or without a campaign in force.
SadakatBakiye sadakatBakiyesi(const nlohmann::json& satirlar);
SadakatBakiye useSadakatBakiye(ui::Ctx& c, const std::optional<std::string>& musteriId);

}  // namespace tabvela::data::satis_kurallari

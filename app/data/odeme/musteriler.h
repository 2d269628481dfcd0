// The business's customers, read from the backend: the live ones (no
// archive mark) by name and, for members who may take payments or see the
// turnover, their balances (positive = owes, negative = prepaid). The
// payment screen's account closes and the customer picker choose from
// them; customers are added and edited at the backend.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

struct Musteri {
  std::string id, ad;
  std::optional<std::string> soyad, tel, uyeNo;
  std::optional<std::string> tel2{}, eposta{}, sehir{}, adres{}, not_{}, firma{}, vergiNo{}, postaKodu{};
  bool epostaIzin = false;
  bool aktif = true;
  bool operator==(const Musteri&) const = default;
};
// `ad` and `soyad`, each only when not blank, joined by one blank: the one
// way a customer's full name is written.
std::string musteriTamAd(const Musteri& m);
// The record as it is stored: every text trimmed, an empty one as none.
Musteri musteriTemizle(Musteri m);
// The rows of the customers' read (MUSTERI_KOLONLARI); rows without an id
// are dropped.
inline constexpr const char* MUSTERI_KOLONLARI =
    "id, ad, soyad, tel, uye_no, tel2, eposta, sehir, adres, not_, firma, vergi_no, posta_kodu, eposta_izin=0, aktif=1";
std::vector<Musteri> musterilerOku(const Satirlar& satirlar);
// Customer id → balance, from the balances' procedure (BAKIYE_KOLONLARI).
inline constexpr const char* BAKIYE_KOLONLARI = "musteri_id, bakiye";
std::map<std::string, int64_t> bakiyelerOku(const Satirlar& satirlar);

struct MusteriListesi {
  std::vector<Musteri> musteriler;
  std::map<std::string, int64_t> bakiyeler;
  bool hazir = false;
};
// Nothing is read while `etkin` is off (the sheet is closed) or the business
// is unknown; balances only with `bakiyeli`.
MusteriListesi useMusteriler(ui::Ctx& c, const std::string& isletmeId, bool bakiyeli, bool etkin);

// A new customer `id` of the business; resolves with its id. The form keeps
// `id` for every attempt (ui::useIstekKimligi): a repeat after a lost answer
// adds no second customer.
ui::Soz<std::string> addMusteri(std::string id, std::string isletmeId, std::string ad,
                                std::optional<std::string> soyad);
// A new active customer `id` with every field of `m` (cleaned), likewise.
ui::Soz<std::string> addMusteri(std::string id, std::string isletmeId, Musteri m);
// The fields of customer `m.id` written again (cleaned).
ui::Soz<> updateMusteri(std::string isletmeId, Musteri m);

}  // namespace tabvela::data::odeme

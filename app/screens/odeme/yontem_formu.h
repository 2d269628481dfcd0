// The payment-method editor's rules, pure: the kinds it offers, the fiscal
// type a kind suggests until one is picked by hand, the meal-card company
// kept only with its type, and which fields a save sends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tabvela::screens::odeme {

struct YontemTuru {
  std::string_view tip, ad, aciklama;
};
// 'nakit', 'kart', 'entegre', 'diger' with their names and descriptions.
const std::vector<YontemTuru>& yontemTurleri();

// A kind's display name (`yontemAdi`): the close kinds too; any other kind
// by its stored code. `yontemlerMetni` names the non-empty entries of a
// comma-separated list joined by " · ".
std::string yontemAdi(std::string_view tip);
std::string yontemlerMetni(std::string_view virgullu);

// The fiscal payment type codes in the editor's order: 0, 1, 3, 7, 18, 17, 12.
const std::vector<int64_t>& okcTipleri();
// The type a kind suggests: cash 1, card 3, else 0.
int64_t turdenOkcTipi(std::string_view tip);
// A type's name in the editor: 0 "ÖKC'ye gönderilmez", 1 "Nakit", 3 "Kart",
// 7 "Yemek kartı", 18 "Para transferi", 17 "Açık hesap", 12 "EPOS ödeme";
// another code by its number.
std::string okcTipiAdi(int64_t tip);
// A method's resolved type: a stored 0 → none; a stored code → it; none
// stored → the kind's (cash 1, card 3), else none.
std::optional<int64_t> okcTipiCoz(std::optional<int64_t> kayitli, std::string_view tip);

struct YontemFormu {
  std::string ad, tip = "diger", muhasebeKodu;
  bool nakitBenzeri = false, kasadaSayilir = false, cekmeceAcilir = false, qrIleOdeme = false, hizliOdeme = false;
  bool aktif = true, sistem = false;
  int64_t okcTipi = 0;
  bool okcElle = false;      // the type was picked by hand (or is stored)
  std::string firmaKodu;     // digits, at most 4
  bool operator==(const YontemFormu&) const = default;
};
// A kind change: the type follows the kind until it was picked by hand; a
// system method keeps its kind.
YontemFormu turDegisti(YontemFormu f, std::string_view tip);
// A type picked by hand.
YontemFormu okcTipiSecildi(YontemFormu f, int64_t tip);
// Typed company code: digits only, at most 4.
std::string firmaKoduMetni(std::string_view yazilan);

// The fields a save writes: names and codes trimmed (an empty code → null),
// the company only with type 7 and a code, as a number; kind and active flag
// only for a method that is not a system one. Throws std::invalid_argument
// with "Ödeme yönteminin adını gir." for a blank name.
nlohmann::json kayitAlanlari(const YontemFormu& f);

}  // namespace tabvela::screens::odeme

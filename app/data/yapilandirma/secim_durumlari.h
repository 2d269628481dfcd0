// Which profile a device and a bill run with, as one table of cases over one
// fixture. The local SQL fragments and the backend's procedures are both
// tested against it, so the two sides can never choose differently.
#pragma once

#include <optional>
#include <string_view>

namespace tabvela::data::yap_secim {

struct Profil { std::string_view id, business; int varsayilan; bool silinmis; };
struct Cihaz { std::string_view id, business; std::optional<std::string_view> yapilandirma; };
struct Adisyon { std::string_view id, business; std::optional<std::string_view> yapilandirma; };

inline constexpr Profil PROFILLER[] = {
    {"p-varsayilan", "b1", 1, false}, {"p-garson", "b1", 0, false}, {"p-silinmis", "b1", 0, true},
    {"q-varsayilan", "b2", 1, false}, {"q-bar", "b2", 0, false},
};
inline constexpr Cihaz CIHAZLAR[] = {
    {"c-garson", "b1", "p-garson"}, {"c-silinmise", "b1", "p-silinmis"}, {"c-baskasina", "b1", "q-bar"},
    {"c-bos", "b1", std::nullopt},  {"c-varsayilana", "b1", "p-varsayilan"},
};
inline constexpr Adisyon ADISYONLAR[] = {
    {"t-garson", "b1", "p-garson"}, {"t-silinmis", "b1", "p-silinmis"}, {"t-bos", "b1", std::nullopt},
    {"t-baskasi", "b1", "q-bar"},   {"t-b2", "b2", "q-bar"},
};

struct CihazDurumu { std::string_view business, cihaz; std::optional<std::string_view> beklenen; };
inline constexpr CihazDurumu CIHAZ_DURUMLARI[] = {
    {"b1", "c-garson", "p-garson"},           // the device's own profile wins
    {"b1", "c-silinmise", "p-varsayilan"},    // a deleted own profile: the default
    {"b1", "c-baskasina", "p-varsayilan"},    // another business's profile never applies
    {"b1", "c-bos", "p-varsayilan"},
    {"b1", "c-kayitsiz", "p-varsayilan"},     // no device row
    {"b1", "c-varsayilana", "p-varsayilan"},
    {"b2", "c-garson", "q-varsayilan"},       // a device of b1 signed in to b2
    {"b3", "c-garson", std::nullopt},         // a business without profiles
};

struct AdisyonDurumu { std::string_view adisyon; std::optional<std::string_view> beklenen; };
inline constexpr AdisyonDurumu ADISYON_DURUMLARI[] = {
    {"t-garson", "p-garson"},
    {"t-silinmis", "p-varsayilan"},
    {"t-bos", "p-varsayilan"},
    {"t-baskasi", "p-varsayilan"},
    {"t-b2", "q-bar"},
};

}  // namespace tabvela::data::yap_secim

// Who may do what, as one table of cases over one fixture of stored
// membership and group rows (maps as JSON text). The app's permission
// functions and the backend's enforcement are both tested against it, so
// the till and the server can never disagree on a key.
#pragma once

#include <optional>
#include <string_view>

namespace tabvela::data::yetki_durum {

struct Grup {
  std::string_view id, tip;
  std::optional<std::string_view> yetkiler, boYetkiler;
  bool silinmis;
};
struct Uye {
  std::string_view id;
  std::optional<std::string_view> rol, grup, yetkiler;
  std::optional<int> aktif;  // none: never set
};

inline constexpr Grup GRUPLAR[] = {
    {"g-salon", "salon", R"({"ikram":true,"kalem_iptal":true,"ciro_gor":true,"iade":false,"bilinmeyen":true})",
     "{}", false},
    {"g-yonetici", "yonetici", R"({"kalem_iptal":false})", R"({"ayar":true})", false},
    {"g-stajyer", "stajyer", R"({"ikram":true})", std::nullopt, false},
    {"g-mesai", "mesai", R"({"ikram":true,"kendi_ciro_gor":true})", std::nullopt, false},
    {"g-panel", "panel", R"({"ikram":true})", R"({"satis_rapor":true,"mali_rapor":true,"ayar":false})", false},
    {"g-ozel", "kasiyer", R"({"ikram":true})", std::nullopt, false},  // a type the rules do not know
    {"g-bozuk", "salon", "{ikram: true", R"(["ayar"])", false},
    {"g-sayisal", "salon", R"({"ikram":1,"iade":"true","odeme_al":true})", R"({"ayar":1})", false},
    {"g-eski", "salon", "{}", R"({"eski_bolum":true})", false},
    {"g-silinmis", "salon", R"({"ikram":true})", R"({"ayar":true})", true},
};

inline constexpr Uye UYELER[] = {
    {"u-sahip", "sahip", std::nullopt, std::nullopt, 1},
    {"u-sahip-istisna", "sahip", std::nullopt, R"({"iade":false})", 1},
    {"u-sahip-sayisal", "sahip", std::nullopt, R"({"iade":0})", 1},
    {"u-sahip-kapali", "sahip", std::nullopt, std::nullopt, 0},
    {"u-salon", "garson", "g-salon", std::nullopt, 1},
    {"u-salon-istisna", "garson", "g-salon", R"({"iskonto":true,"ikram":false,"yeni_anahtar":true})", std::nullopt},
    {"u-salon-kapali", "garson", "g-salon", R"({"iskonto":true})", 0},
    {"u-salon-bozuk", "garson", "g-salon", "ikram=true", 1},
    {"u-yonetici", "yonetici", "g-yonetici", std::nullopt, 1},
    {"u-yonetici-ciro", "garson", "g-yonetici", R"({"ciro_gor":true})", 1},
    {"u-rolu-yonetici", "yonetici", "g-salon", std::nullopt, 1},
    {"u-stajyer", "garson", "g-stajyer", std::nullopt, 1},
    {"u-mesai", "garson", "g-mesai", R"(["iade"])", 1},
    {"u-panel-grup", "garson", "g-panel", std::nullopt, 1},
    {"u-panel-rol", "panel", "g-panel", R"({"ikram":true})", 1},
    {"u-panel-kapali", "garson", "g-panel", std::nullopt, 0},
    {"u-ozel", "kasa", "g-ozel", std::nullopt, 1},
    {"u-grupsuz", "garson", std::nullopt, R"({"odeme_al":true})", 1},
    {"u-grubu-kayip", "garson", "g-kayip", std::nullopt, 1},
    {"u-grubu-silinmis", "garson", "g-silinmis", std::nullopt, 1},
    {"u-bozuk-grup", "garson", "g-bozuk", std::nullopt, 1},
    {"u-sayisal-grup", "garson", "g-sayisal", std::nullopt, 1},
    {"u-eski", "garson", "g-eski", std::nullopt, 1},
};

struct Durum {
  std::string_view uye, anahtar;
  bool izin;
};

// POS keys. "u-kayitsiz" has no membership row.
inline constexpr Durum POS_DURUMLARI[] = {
    // The owner holds every key, even one the catalogue lacks, unless an override says otherwise.
    {"u-sahip", "iade", true},
    {"u-sahip", "ciro_gor", true},
    {"u-sahip", "bilinmeyen", true},
    {"u-sahip-istisna", "iade", false},
    {"u-sahip-istisna", "ikram", true},
    {"u-sahip-sayisal", "iade", false},  // a non-boolean override refuses
    {"u-sahip-kapali", "ikram", false},
    // 'salon': exactly the catalogue keys its map sets true, of either axis.
    {"u-salon", "ikram", true},
    {"u-salon", "kalem_iptal", true},
    {"u-salon", "ciro_gor", true},
    {"u-salon", "iade", false},
    {"u-salon", "odeme_al", false},
    {"u-salon", "bilinmeyen", false},
    {"u-rolu-yonetici", "odeme_al", false},  // the role 'yonetici' grants nothing by itself
    {"u-rolu-yonetici", "ikram", true},
    // Personal overrides win over the group both ways; a closed membership loses them all.
    {"u-salon-istisna", "iskonto", true},
    {"u-salon-istisna", "ikram", false},
    {"u-salon-istisna", "kalem_iptal", true},
    {"u-salon-istisna", "yeni_anahtar", true},
    {"u-salon-kapali", "iskonto", false},
    {"u-salon-kapali", "ikram", false},
    {"u-salon-bozuk", "ikram", true},  // unreadable overrides: the group decides
    {"u-salon-bozuk", "iade", false},
    // 'yonetici': every till-axis key whatever its map says, no management key.
    {"u-yonetici", "kalem_iptal", true},
    {"u-yonetici", "odeme_al", true},
    {"u-yonetici", "kendi_ciro_gor", true},
    {"u-yonetici", "ciro_gor", false},
    {"u-yonetici", "personel_yonet", false},
    {"u-yonetici", "mesai_yonet", false},
    {"u-yonetici", "bilinmeyen", false},
    {"u-yonetici-ciro", "ciro_gor", true},
    {"u-yonetici-ciro", "islem_log_gor", false},
    // Every other type holds no POS key, whatever its map says.
    {"u-stajyer", "ikram", false},
    {"u-mesai", "ikram", false},
    {"u-mesai", "kendi_ciro_gor", false},
    {"u-mesai", "iade", false},  // overrides stored as an array are no overrides
    {"u-panel-grup", "ikram", false},
    {"u-ozel", "ikram", false},
    {"u-panel-rol", "ikram", false},  // the role 'panel' never uses the till
    // Without a usable group only overrides grant.
    {"u-grupsuz", "odeme_al", true},
    {"u-grupsuz", "salon_gor", false},
    {"u-grubu-kayip", "ikram", false},
    {"u-grubu-silinmis", "ikram", false},
    {"u-bozuk-grup", "ikram", false},
    {"u-sayisal-grup", "ikram", false},
    {"u-sayisal-grup", "iade", false},
    {"u-sayisal-grup", "odeme_al", true},
    {"u-kayitsiz", "ikram", false},
};

// Panel keys: only the group's panel map of an open membership grants them.
inline constexpr Durum BO_DURUMLARI[] = {
    {"u-yonetici", "ayar", true},
    {"u-yonetici", "kullanici", false},
    {"u-panel-rol", "satis_rapor", true},  // panel members are what the role 'panel' is for
    {"u-panel-rol", "ayar", false},
    {"u-panel-grup", "mali_rapor", true},
    {"u-panel-kapali", "satis_rapor", false},
    {"u-sahip", "ayar", false},  // no implicit panel key for the owner
    {"u-salon", "ayar", false},
    {"u-grubu-silinmis", "ayar", false},
    {"u-bozuk-grup", "ayar", false},
    {"u-sayisal-grup", "ayar", false},
    {"u-eski", "eski_bolum", false},
    {"u-kayitsiz", "ayar", false},
};

// Whether the member enters the management panel at all.
struct Uyelik {
  std::string_view uye;
  bool boUyesi;
};
inline constexpr Uyelik BO_UYELIKLERI[] = {
    {"u-yonetici", true}, {"u-panel-rol", true}, {"u-panel-kapali", false}, {"u-sahip", false},
    {"u-salon", false},   {"u-eski", false},     {"u-sayisal-grup", false}, {"u-grupsuz", false},
};

}  // namespace tabvela::data::yetki_durum

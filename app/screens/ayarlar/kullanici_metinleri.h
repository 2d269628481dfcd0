// What the staff screens say about a person and a group, as pure functions:
// group and access labels, the two-line group summary, the personal
// exception edits, the discount limit as typed, the user list's filters,
// order and CSV rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/csv.h"
#include "app/data/yetki/grup.h"
#include "app/data/yetki/harita.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"

namespace tabvela::screens::ayarlar {

using data::yetki::KullaniciGrubu;
using data::yetki::YetkiHaritasi;

inline constexpr int POS_YETKI_SAYISI = 34;

bool sahipMi(const std::optional<std::string>& rol);
// Whether the person enters the till / the panel: the owner always, else by the group.
bool posaGirer(const std::optional<std::string>& rol, const KullaniciGrubu* grup);
bool paneleGirer(const std::optional<std::string>& rol, const KullaniciGrubu* grup);
// A strong member: role 'yonetici' or a group of manager strength; only the owner changes one.
bool uyeGuclu(const std::optional<std::string>& rol, const KullaniciGrubu* grup);

// "Sahip", the group's name, else "Grup yok".
std::string grupEtiketi(const std::optional<std::string>& rol, const KullaniciGrubu* grup);
// "Kapalı", "POS + Yönetim paneli", "POS", "Yönetim paneli" or "Yok".
std::string erisimEtiketi(bool aktif, const std::optional<std::string>& rol, const KullaniciGrubu* grup);

std::string grupPosMetni(const KullaniciGrubu& g);
std::string grupPanelMetni(const KullaniciGrubu& g);
struct GrupOzeti {
  std::string pos, panel;
  bool operator==(const GrupOzeti&) const = default;
};
GrupOzeti grupOzeti(const KullaniciGrubu& g);
// The number of POS catalogue keys a group's map grants.
int acikYetkiSayisi(const KullaniciGrubu& g);

// The success text of a new user: where the group lets the person in.
std::string eklendiMetni(const std::string& ad, const KullaniciGrubu* grup);
// "giriş e-postası", "giriş şifresi" or both joined by " ve ".
std::string kimlikNeMetni(bool eposta, bool sifre);

// The discount limit as typed: empty → none; digits → the number clamped to
// 0 … 100; anything else → 0.
std::optional<int64_t> limitCoz(std::string_view yazilan);

// Pressing a key on the person's page: the opposite of what the person has
// now; an override equal to the group's own answer is dropped.
YetkiHaritasi istisnaDegis(const YetkiHaritasi& kisisel, std::string_view anahtar,
                           const std::optional<std::string>& rol, const KullaniciGrubu* grup);
// Overrides that differ from the group's own answer.
int istisnaSayisi(const YetkiHaritasi& kisisel, const std::optional<std::string>& rol, const KullaniciGrubu* grup);
// The exception draft differs from the stored map (keys or truth values).
bool haritaDegisti(const YetkiHaritasi& taslak, const std::optional<YetkiHaritasi>& kayitli);

// Another group (not `haric`) already has this name, Turkish case ignored.
bool grupAdiVar(const std::vector<KullaniciGrubu>& gruplar, std::string_view ad, std::string_view haric = {});

// The user list as shown: filters, search and order.
struct KullaniciFiltresi {
  std::string arama;
  std::string durum = "hepsi";   // hepsi, aktif, pasif
  std::string erisim = "hepsi";  // hepsi, pos, panel, ikisi
  std::string grup = "hepsi";    // hepsi, grupsuz, a group id
  std::string sira = "Ad";       // a column name
  bool artan = true;
};
struct KullaniciGorunumu {
  KullaniciSatiri satir;
  std::string grupEtiketi, erisimEtiketi;
  const KullaniciGrubu* grup = nullptr;
};
std::vector<KullaniciGorunumu> kullaniciGorunumleri(const std::vector<KullaniciSatiri>& satirlar,
                                                    const std::vector<KullaniciGrubu>& gruplar,
                                                    const KullaniciFiltresi& f);
// Header and one row per user, for "kullanicilar.csv".
std::vector<base::CsvSatir> kullaniciCsv(const std::vector<KullaniciGorunumu>& liste);

const KullaniciGrubu* grupBul(const std::vector<KullaniciGrubu>& gruplar, const std::optional<std::string>& id);

}  // namespace tabvela::screens::ayarlar

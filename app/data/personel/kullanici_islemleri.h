// The backend reads and writes of the staff screens: members, permission
// groups and their login details. Every call throws the backend's error
// (IslemHatasi, with its code) or a server function's own text worded for
// people; a write, on success, runs every mounted read again.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/hub/hata.h"
#include "app/data/yetki/grup.h"
#include "app/data/yetki/harita.h"
#include "app/ui/soz.h"

namespace tabvela::data::personel {

using IslemHatasi = data::hub::SunucuHatasi;

// A row of the user list (`kullanici_listesi`).
struct KullaniciSatiri {
  std::string userId, id, ad, eposta;
  bool aktif = true;
  std::optional<std::string> rol, grupId;
  std::optional<data::yetki::YetkiHaritasi> yetkiler;  // none: the row has no overrides
  std::optional<int64_t> iskontoLimit;
  bool operator==(const KullaniciSatiri&) const = default;
};

// A membership row of the business (`business_members`), for member counts.
struct PersonelSatiri {
  std::string id, userId, ad;
  std::optional<std::string> rol, grupId;
  data::yetki::YetkiHaritasi yetkiler;
  bool aktif = true;
  bool operator==(const PersonelSatiri&) const = default;
};

ui::Soz<std::vector<KullaniciSatiri>> kullaniciListesiOku(std::string isletme);
// Not deleted, by `sira` then name.
ui::Soz<std::vector<data::yetki::KullaniciGrubu>> kullaniciGruplariOku(std::string isletme);
// Open members first, then by role and name.
ui::Soz<std::vector<PersonelSatiri>> personelOku(std::string isletme);

struct YeniKullanici {
  std::string email, password, ad, grupId;
};
// "kullanici-ekle"; the answer as JSON text.
ui::Soz<std::string> kullaniciEkle(std::string isletme, YeniKullanici k);
// "personel-kimlik"; an empty field stays as it is.
ui::Soz<> personelKimlikGuncelle(std::string isletme, std::string userId, std::string email, std::string password);
ui::Soz<> kullaniciAktifAyarla(std::string isletme, std::string userId, bool aktif);
ui::Soz<> kullaniciGrupAta(std::string isletme, std::string userId, std::string grupId);
ui::Soz<> kullaniciAdAyarla(std::string isletme, std::string userId, std::string ad);
struct UyeDegisikligi {
  std::string rol;
  data::yetki::YetkiHaritasi yetkiler;
  std::optional<int64_t> iskontoLimit;
  std::optional<std::string> grupId;  // none: the group stays
};
ui::Soz<> updateMember(std::string uyeId, UyeDegisikligi d);

struct YeniGrup {
  std::string ad, tip;
  std::optional<std::string> posRol;
  data::yetki::YetkiHaritasi boYetkiler;
};
// Inserts group `id` that grants nothing yet; returns its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addKullaniciGrubu(std::string id, std::string isletme, YeniGrup g);
// Only the fields that are set change.
struct GrupDegisikligi {
  std::optional<std::string> ad, tip;
  std::optional<data::yetki::YetkiHaritasi> yetkiler, boYetkiler;
  std::optional<std::string> ayarlar;                // JSON text
  std::optional<std::optional<std::string>> posRol;  // set to none: null
};
ui::Soz<> updateKullaniciGrubu(std::string grupId, GrupDegisikligi d);
ui::Soz<> silKullaniciGrubu(std::string grupId);

// The reads of these screens that do not poll run again; the writes above call it.
void kullaniciVerisiDegisti();
// A number that grows with every kullaniciVerisiDegisti, for reads to depend on.
uint64_t kullaniciVeriSurumu();

}  // namespace tabvela::data::personel

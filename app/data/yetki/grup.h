// A permission group as read from its row, and what its type and maps say
// about its members: manager strength, panel entry, till entry, duty.
#pragma once

#include <optional>
#include <string>

#include "app/data/yerel/deger.h"
#include "app/data/yetki/harita.h"

namespace tabvela::data::yetki {

struct KullaniciGrubu {
  std::string id, ad, tip;
  YetkiHaritasi yetkiler;             // POS key → granted (type 'salon' only)
  std::string ayarlar = "{}";         // group settings, JSON text kept as stored
  YetkiHaritasi boYetkiler;           // panel key → granted
  std::optional<std::string> posRol;  // the duty on the till
};

// From a `kullanici_gruplari` row (with `bo_yetkiler` and `pos_rol` when
// read over REST); missing maps are empty.
KullaniciGrubu grupOku(const Satir& satir);

struct KullaniciGrubuDurum {
  std::optional<KullaniciGrubu> grup;
  bool yuklendi = false;
};
// The state of a group read by id: no id → none, loaded; still reading →
// none, not loaded; missing or deleted row → none, loaded.
KullaniciGrubuDurum kullaniciGrubuDurum(const std::optional<std::string>& grupId, bool okundu, const Satir* satir);

bool grupGuclu(const KullaniciGrubu& g);    // type 'yonetici' or panel `kullanici`: owner-only to change
bool grupPanelde(const KullaniciGrubu& g);  // any panel key set: members enter the panel
bool grupPosta(const KullaniciGrubu& g);    // any type but 'panel': members enter the till
std::string grupGorevi(const KullaniciGrubu& g);  // the duty; missing → 'garson'

}  // namespace tabvela::data::yetki

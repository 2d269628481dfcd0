// Small pieces shared by the staff and business-account screens' backend
// calls: an answer row as a data row, the backend's error as an exception,
// and the refresh of the screens' own reads after a write.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::personel {

// One JSON object as a row: maps and lists as their JSON text, booleans as 0/1.
data::Satir sunucuSatiri(const std::string& nesneJson);

[[noreturn]] void sunucuHatasiAt(const data::sunucu::BackendHatasi& h);

// Subscribers run on every kullaniciVerisiDegisti (kullanici_islemleri.h).
uint64_t veriDinle(std::function<void()> f);
void veriDinlemeBirak(uint64_t no);

}  // namespace tabvela::data::personel

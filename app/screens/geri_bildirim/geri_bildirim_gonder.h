// Sending a feedback entry: its images go to the storage bucket
// "geri-bildirim" under the business's folder, then the entry row is written
// to `geri_bildirim`. The first backend error ends the operation and reaches
// the caller; images already uploaded stay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::screens::geri_bildirim {

inline constexpr const char* KOVA = "geri-bildirim";
inline constexpr const char* TABLO = "geri_bildirim";

struct CihazBilgisi {
  std::string ua;
  int w = 0, h = 0;  // window size
  double dpr = 1;    // device pixel ratio
};

struct GeriBildirim {
  std::string businessId, userId;
  std::string not_;                 // trimmed; empty is stored as null
  std::optional<std::string> ekran;  // the route path at capture time
  std::vector<std::string> gorselDataUrls;  // PNG or JPEG data addresses, screenshot first
  CihazBilgisi cihaz;
};

// The backend calls the sending needs; installed at start-up (the app's
// backend client), replaced by tests.
struct GeriBildirimArkasi {
  // Uploads without overwriting.
  ui::Islev<ui::Soz<void>(const std::string& kova, const std::string& yol, const std::string& bayt,
                              const std::string& icerikTuru)>
      yukle;
  // Inserts one row given as JSON text.
  ui::Islev<ui::Soz<void>(const std::string& tablo, const std::string& satirJson)> ekle;
};
void geriBildirimArkasiAyarla(GeriBildirimArkasi a);

// Uploads the images in order, then inserts the entry; gives the entry's id.
ui::Soz<std::string> geriBildirimGonder(GeriBildirim g);

// A data address's bytes and type ("image/jpeg" for JPEG data, else
// "image/png"); throws std::invalid_argument for anything but base64 data.
struct VeriAdresi {
  std::string bayt, tur;
};
VeriAdresi veriAdresiCoz(std::string_view dataUrl);

}  // namespace tabvela::screens::geri_bildirim

#include "server/src/storage/dosya_turu.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tabvela::sunucu::storage {
namespace {

using namespace std::string_view_literals;

constexpr DosyaTuru TURLER[] = {
    {"png", "image/png", GORSEL}, {"jpg", "image/jpeg", GORSEL}, {"jpeg", "image/jpeg", GORSEL},
    {"webp", "image/webp", GORSEL}, {"gif", "image/gif", GORSEL}, {"pdf", "application/pdf", PDF},
};

bool basi(std::string_view b, std::string_view imza) { return b.substr(0, imza.size()) == imza; }

bool imzaTutar(std::string_view uzanti, std::string_view b) {
  if (uzanti == "png") return basi(b, "\x89PNG\r\n\x1a\n"sv);
  if (uzanti == "jpg" || uzanti == "jpeg") return basi(b, "\xff\xd8\xff"sv);
  if (uzanti == "webp") return b.size() >= 12 && basi(b, "RIFF") && b.substr(8, 4) == "WEBP";
  if (uzanti == "gif") return basi(b, "GIF87a") || basi(b, "GIF89a");
  if (uzanti == "pdf") return basi(b, "%PDF-");
  return false;
}

}  // namespace

const DosyaTuru* dosyaTuru(std::string_view ad) {
  const auto nokta = ad.rfind('.');
  const auto bolu = ad.rfind('/');
  if (nokta == std::string_view::npos || (bolu != std::string_view::npos && nokta < bolu)) return nullptr;
  std::string uzanti(ad.substr(nokta + 1));
  std::transform(uzanti.begin(), uzanti.end(), uzanti.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& t : TURLER)
    if (t.uzanti == uzanti) return &t;
  return nullptr;
}

bool dosyaKabulEdilir(std::string_view ad, std::string_view bayt, unsigned siniflar) {
  const DosyaTuru* t = dosyaTuru(ad);
  return t && (t->sinif & siniflar) && imzaTutar(t->uzanti, bayt);
}

std::string_view sunumTuru(std::string_view ad) {
  const DosyaTuru* t = dosyaTuru(ad);
  return t ? t->icerikTuru : "application/octet-stream";
}

}  // namespace tabvela::sunucu::storage

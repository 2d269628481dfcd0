// The print-job list's words: each job's code, state label and tone, and
// the line of its parts; and putting a failed or expired job back in the
// queue. No print agent runs here: jobs wait as "Bekliyor".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

struct BaskiDurumu {
  const char* kod;
  const char* etiket;
  const char* ton;  // 'notr', 'mavi', 'yesil', 'kirmizi', 'sari'
};
// bekliyor, deneniyor, basildi, basilamadi, suresi_gecti; an unknown state reads as its own code.
BaskiDurumu baskiDurumu(std::string_view kod);
// "Bilet #" and the first six characters of the first batch without hyphens, upper case.
std::string biletKodu(std::string_view ilkGonderimId);
bool yenidenKuyruklanabilir(std::string_view durum);

struct IsAdlari {
  std::map<std::string, std::string> merkez, profil;
  std::map<std::string, std::string> masa;  // bill id → its table's name
  std::map<std::string, int> partiSayisi;
};
// "Fiş" or "Üretim bileti", the centre, the bill's table, "→ " and the profile, the batch count
// with " gönderim" above one, the attempts with ". deneme" above zero; " · " between.
std::string isAyrintisi(const Satir& is, const IsAdlari& adlar);

// The table names of the jobs' bills, from the backend: rows of `tab_id`
// and `masa_ad`, only for bills at a table.
SorguSonucu useBaskiMasalari(ui::Ctx& c, std::vector<std::string> tabIdleri);

// Back to 'bekliyor' from the main printer, only while the job is failed or
// expired; throws the backend's error.
ui::Soz<> baskiIsiniYenidenKuyrukla(std::string isId);

}  // namespace tabvela::data::mutfak

// Audit entries: every correcting operation writes one into `islem_log` in
// the transaction of the change it records. Entries are never changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::data {

// Who acts, where: the acting context of an operation.
struct IslemBaglami {
  std::string businessId;
  std::optional<std::string> userId;
  std::optional<std::string> tabId;
  std::optional<std::string> sebep;  // reason text of the entry
};

// A chosen cancel or refund reason.
struct Sebep {
  std::string id;
  std::string ad;
};

extern const char* const LOG_SQL;

struct LogKaydi {
  std::string islemTipi;
  std::string hedefTip;
  std::optional<std::string> hedefId;
  std::optional<int64_t> tutar;
  std::optional<std::string> eskiDeger;
  std::optional<std::string> yeniDeger;
};

// Parameters of LOG_SQL: a fresh id, the context and the entry, now.
std::vector<Deger> logParams(const IslemBaglami& b, const LogKaydi& k);
// The context with the reason's name as the entry's reason.
IslemBaglami sebepliLog(IslemBaglami b, const std::optional<Sebep>& sebep);

// What a removal is recorded as: a quiet take-back ('kalem_geri_al') when no
// reason is given and every line is unsent and still 'yeni', else
// 'kalem_iptal'.
struct KaldirilanKalem {
  bool gonderildi;
  std::string durum;
};
std::string kaldirmaLogTipi(bool sebepVar, const std::vector<KaldirilanKalem>& kalemler);

// "Çay" for one unit, "2× Çay" for more.
std::string iptalKalemMetni(const std::string& ad, double miktar);

}  // namespace tabvela::data

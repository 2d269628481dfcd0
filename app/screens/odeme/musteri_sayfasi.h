// The customer sheet of the account ("Veresiye") and balance ("Bakiye")
// closes: the bill's own customer first, a search over the others, their
// balances, and on the account sheet a new customer from the typed name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odeme/musteriler.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

enum class KapanisTuru { veresiye, bakiye };

using data::odeme::musteriTamAd;

// The customers a search shows, the bound one left out: the full name
// contains it or the member number equals it (Turkish lower case), or the
// phone contains it. The balance sheet lists the largest prepaid first.
std::vector<data::odeme::Musteri> musteriAra(const std::vector<data::odeme::Musteri>& musteriler,
                                             const std::map<std::string, int64_t>& bakiyeler,
                                             const std::string& arama, KapanisTuru tur,
                                             const std::optional<std::string>& bagliId);

// A customer's balance as its row shows it, and whether it reads green.
struct BakiyeMetni {
  std::string metin;  // empty: nothing shown
  bool yesil = false;
  bool operator==(const BakiyeMetni&) const = default;
};
BakiyeMetni bakiyeMetni(std::optional<int64_t> bakiye, KapanisTuru tur);

// A typed name as a new customer: the text before the first space is the
// name, the trimmed rest the surname (none when empty).
std::pair<std::string, std::optional<std::string>> adSoyad(const std::string& yazilan);

struct MusteriSayfasiProps {
  KapanisTuru tur = KapanisTuru::veresiye;
  int64_t kalan = 0;
  bool genis = false;
  std::vector<data::odeme::Musteri> musteriler;
  std::map<std::string, int64_t> bakiyeler;
  std::optional<std::string> bagliId;  // the customer bound to the bill
  bool mesgul = false;
  ui::Islev<void(const std::string& musteriId)> onSec;
  ui::Islev<void(const std::string& yazilan)> onEkle;  // account sheet only
  ui::Islev<void()> onKapat;
};
ui::Node MusteriSayfasi(ui::Ctx& c, const MusteriSayfasiProps& p);

}  // namespace tabvela::screens::odeme

/*
 * Converts typed times to minutes after midnight and back, derives each day part's end from its
 * neighbour's start, and reads and writes the parts on the backend. Rows that were read go through
 * gunDilimleri, which sorts them; the functions taking `sirali` rely on that order without
 * checking it. Writes that carry a start check its range before anything is sent, and every write
 * waits on hub::yazVeYenile.
 */
#include "app/data/satis_kurallari/gun_dilimleri.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

// Splits at the first character that is not a digit. With no such character the digit count
// decides: "930" gives 9 and 30, so 570, while "18" is left whole as an hour.
std::optional<int> saatOku(std::string_view yazilan) {
  const std::string_view s = base::kirp(yazilan);
  auto rakam = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; };
  size_t i = 0;
  while (i < s.size() && rakam(s[i])) ++i;
  std::string_view saat = s.substr(0, i), dakika;
  if (i == s.size()) {
    if (saat.size() == 3) {  // "930"
      dakika = saat.substr(1);
      saat = saat.substr(0, 1);
    } else if (saat.size() == 4) {  // "0930": two hour digits, two minute digits
      dakika = saat.substr(2);
      saat = saat.substr(0, 2);
    }
  } else {
    if (s[i] != ':' && s[i] != '.') return std::nullopt;
    dakika = s.substr(i + 1);
    // Empty minutes pass, so "18:" reads as 18:00; "18:5" and "18:300" are refused.
    if (!dakika.empty() && (dakika.size() != 2 || !rakam(dakika[0]) || !rakam(dakika[1]))) return std::nullopt;
  }
  // Catches ":30" (no hour) and digit runs of five or more, which no branch above split. It also
  // keeps std::stoi from throwing on empty or huge input.
  if (saat.empty() || saat.size() > 2) return std::nullopt;
  const int h = std::stoi(std::string(saat));
  const int m = dakika.empty() ? 0 : std::stoi(std::string(dakika));
  if (h > 23 || m > 59) return std::nullopt;
  return h * 60 + m;
}

std::string saatYaz(int dakika) {
  // The remainder of a negative number is negative in C++, hence the second step: -30 becomes 1410
  // and prints "23:30"; 1440 prints "00:00".
  dakika = ((dakika % GUN_DAKIKA) + GUN_DAKIKA) % GUN_DAKIKA;
  const int h = dakika / 60, m = dakika % 60;
  std::string o;
  o += static_cast<char>('0' + h / 10);
  o += static_cast<char>('0' + h % 10);
  o += ':';
  o += static_cast<char>('0' + m / 10);
  o += static_cast<char>('0' + m % 10);
  return o;
}

std::vector<GunDilimi> siraliDilimler(std::vector<GunDilimi> dilimler) {
  std::sort(dilimler.begin(), dilimler.end(), [](const GunDilimi& a, const GunDilimi& b) {
    return a.baslangicDk != b.baslangicDk ? a.baslangicDk < b.baslangicDk : a.id < b.id;
  });
  return dilimler;
}

DilimBitisi dilimBitisi(const std::vector<GunDilimi>& sirali, size_t i) {
  // A lone part would otherwise wrap to itself and seem to end the next day.
  if (sirali.size() < 2 || i >= sirali.size()) return {};
  const int sonraki = sirali[(i + 1) % sirali.size()].baslangicDk;
  // With starts 690 and 1080, the last part ends at 690, which is not after 1080, so it crosses
  // midnight.
  return {sonraki, sonraki <= sirali[i].baslangicDk};
}

std::string dilimAraligi(const std::vector<GunDilimi>& sirali, size_t i) {
  if (i >= sirali.size()) return "";
  const DilimBitisi b = dilimBitisi(sirali, i);
  std::string o = saatYaz(sirali[i].baslangicDk) + " → " + (b.bitisDk ? saatYaz(*b.bitisDk) : "gün sonu");
  if (b.ertesiGun) o += " (ertesi gün)";
  return o;
}

const GunDilimi* dilimBul(const std::vector<GunDilimi>& sirali, int dakika) { return base::dilimBul(sirali, dakika); }

const tanim::OkumaTanimi RAPORLAMA_VARDIYALARI{
    {"raporlama_vardiyalari", "id, ad, baslangic_dk=0", "baslangic_dk, id"}, {}, tanim::AYAR_ARALIK_MS,
    "useRaporlamaVardiyalari"};

SorguSonucu useRaporlamaVardiyalari(ui::Ctx& c) { return tanim::useOkuma(c, RAPORLAMA_VARDIYALARI); }

// A missing start becomes 0, so such a row sorts as a part beginning at midnight.
std::vector<GunDilimi> gunDilimleri(const Satirlar& satirlar) {
  std::vector<GunDilimi> o;
  for (const auto& r : satirlar)
    o.push_back({r.metin("id").value_or(""), r.metin("ad").value_or(""),
                 static_cast<int>(r.sayi("baslangic_dk").value_or(0))});
  return siraliDilimler(std::move(o));
}

namespace {
void dakikaDenetle(int dk) {
  if (dk < 0 || dk >= GUN_DAKIKA) throw std::invalid_argument("Saati \"18:00\" biçiminde yaz.");
}
}  // namespace

ui::Soz<std::string> addRaporlamaVardiyasi(std::string id, std::string businessId, std::string ad, int baslangicDk) {
  if (id.empty()) throw std::invalid_argument("dilimin kimliği boş");
  dakikaDenetle(baslangicDk);
  const std::string simdi = hub::sunucuZamanMetni(simdiUtc());
  // The name is only trimmed here; a blank one still goes out and the backend refuses it.
  const json satir = {{"id", id},
                      {"business_id", businessId},
                      {"ad", std::string(base::kirp(ad))},
                      {"baslangic_dk", baslangicDk},
                      {"updated_at", simdi}};
  auto q = sunucu::backend().tablo("raporlama_vardiyalari");
  // A retry after a lost answer meets its own id instead of adding a second row.
  q.upsert(satir.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return id;
}

ui::Soz<> setRaporlamaVardiyaSaati(std::string id, int baslangicDk) {
  dakikaDenetle(baslangicDk);
  const json d = {{"baslangic_dk", baslangicDk}, {"updated_at", hub::sunucuZamanMetni(simdiUtc())}};
  co_await hub::yazVeYenile(sunucu::backend().tablo("raporlama_vardiyalari").guncelle(d.dump()).esit("id", id));
}

// The row stays, marked by deleted_at, and its start becomes free for another part.
ui::Soz<> deleteRaporlamaVardiyasi(std::string id) {
  const std::string simdi = hub::sunucuZamanMetni(simdiUtc());
  const json d = {{"deleted_at", simdi}, {"updated_at", simdi}};
  co_await hub::yazVeYenile(sunucu::backend().tablo("raporlama_vardiyalari").guncelle(d.dump()).esit("id", id));
}

}  // namespace tabvela::data::satis_kurallari

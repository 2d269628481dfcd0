// Worked time derived from clock events. Nothing here reads a database, a
// clock or a screen: events and instants in, shifts and texts out, so the
// time clock, the monthly view, the summary and the tip pools all count one
// way. Instants are ms since the epoch; "local" is the process's time zone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::data::mesai {

// An open shift longer than this is a forgotten clock-out: it counts 0.
inline constexpr int64_t CIKISSIZ_ESIK_DK = 960;
// A typed time more than this after now is refused.
inline constexpr base::ZamanMs GELECEK_TOLERANS_MS = 300'000;

// One clock event as `web_mesai_olaylar` gives it.
struct MesaiOlayi {
  std::string id, userId;
  std::string tip;  // 'giris' or 'cikis'
  base::ZamanMs at = 0;
  std::optional<std::string> eslesenId;
  std::optional<int64_t> beyanBahsis;  // kuruş
  bool operator==(const MesaiOlayi&) const = default;
};

struct Oturum {
  std::string userId, girisId;
  std::optional<std::string> cikisId;  // none without a clock-out
  base::ZamanMs basla = 0, bitir = 0;
  int64_t dakika = 0;
  bool acik = false;       // no clock-out and no later clock-in: still running
  bool kapanmadi = false;  // a later clock-in came before any clock-out
  bool operator==(const Oturum&) const = default;
};

// Pairs each person's events (in time order, ties in the given order) into
// shifts: a clock-in while one is open ends that one as not closed at the new
// clock-in; a clock-out closes the open clock-in (a clock-out with none open
// is ignored); a clock-in still open after the last event runs to `simdi`.
// Every end is cut to `tavan` when later and raised to the start when
// earlier. Sorted by start, then person.
std::vector<Oturum> oturumlar(const std::vector<MesaiOlayi>& olaylar, base::ZamanMs simdi,
                              std::optional<base::ZamanMs> tavan = std::nullopt);
// `oturumlar` with now as both now and cap.
std::vector<Oturum> oturumListesi(const std::vector<MesaiOlayi>& olaylar, base::ZamanMs simdi = base::simdi());

// Whole minutes of the shift inside [from, to); 0 when they do not overlap.
int64_t araliktakiDakika(const Oturum& o, base::ZamanMs from, base::ZamanMs to);
// Not closed, or open for more than CIKISSIZ_ESIK_DK.
bool cikisUnutulmus(const Oturum& o);
// 0 for a forgotten clock-out, else araliktakiDakika.
int64_t sayilanDakika(const Oturum& o, base::ZamanMs from, base::ZamanMs to);
// The live list's mark: inside for CIKISSIZ_ESIK_DK minutes or more.
bool cikisUnutulmusOlabilir(int64_t iceridekiDakika);

struct KisiOzeti {
  std::string userId;
  int64_t dakika = 0;  // sum of the shifts' `dakika`
  int oturumSayisi = 0;
  bool acik = false, supheli = false;  // any open / any not-closed shift
  bool operator==(const KisiOzeti&) const = default;
};
// Most minutes first; ties by person id.
std::vector<KisiOzeti> kisiOzetleri(const std::vector<Oturum>& oturumlar);

std::string sureMetni(int64_t dakika);    // "8s 5dk" from an hour on, else "42 dk"
std::string saatOndalik(int64_t dakika);  // hours with two decimals and a decimal comma: "8,50"
std::string saatHucre(int64_t dakika);    // "–" at 0 or less, "2 sa 5 dk", "2 sa", "45 dk"
std::string saatMetni(base::ZamanMs t);   // local "HH:MM"
std::string tarihMetni(base::ZamanMs t);  // local "DD.MM.YYYY"
base::ZamanMs gunBasi(base::ZamanMs t);   // local midnight

// "H:MM" or "HH:MM" → (hour < 24, minute < 60).
std::optional<std::pair<int, int>> saatCoz(std::string_view metin);
// The correction sheet's looser form: hours 0–23 with optional minutes:
// "9", "09", "930", "0930", "9:30".
std::optional<std::pair<int, int>> serbestSaatCoz(std::string_view metin);
// Typing aid: keeps at most four digits and puts ":" after the first two once
// there are three.
std::string saatBicim(std::string_view metin);

inline constexpr std::array<std::string_view, 12> AY_ADLARI = {
    "Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
// From Sunday.
inline constexpr std::array<std::string_view, 7> GUN_KISA = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};
std::string_view gunKisa(base::ZamanMs t);

// The summary's local-midnight anchors of `simdi`'s day.
struct Capalar {
  base::ZamanMs bugun, yarin, dun, haftaBasi, ayBasi, gecenAyBasi;
};
Capalar capalar(base::ZamanMs simdi);

// A member as the staff lists give it.
struct Uye {
  std::string userId, ad;
  std::optional<std::string> rol;
  bool aktif = true;
};
struct MesaiKisisi {
  std::string userId, ad;
  bool operator==(const MesaiKisisi&) const = default;
};
// Active members whose role is not 'panel', plus anyone with events (an
// inactive member as "{ad} (pasif)", an unknown id as "(silinmiş
// personel)"); blank names read "(isimsiz)"; Turkish order.
std::vector<MesaiKisisi> mesaiPersoneli(const std::vector<Uye>& uyeler, const std::vector<std::string>& olayKisileri);

}  // namespace tabvela::data::mesai

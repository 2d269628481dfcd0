// Tips owed to staff: who is entitled to what under the business's pool mode,
// and the payouts that settle it. Entitlement is recomputed from the whole
// history every time (daily tip totals and clock events), so changing the
// pool mode or an old shift changes past entitlements too; payouts are
// backend records that are never changed or deleted, a wrong one is
// reversed once by a negative record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::satis_kurallari {

// Pool modes: 'yok' (each tip is the bill opener's), 'esit' (each day's tips
// shared equally among those who worked that day), 'saat' (by minutes).
std::string_view havuzAdi(std::string_view kip);       // HAVUZ_AD
std::string_view havuzAciklamasi(std::string_view kip); // HAVUZ_ACIKLAMA

// One day's tips of one staff member (or of nobody), day = local YYYY-MM-DD.
struct GunlukBahsis {
  std::string gun;
  std::optional<std::string> garsonUser;
  int64_t toplam = 0;
};
// A clock event: 'giris' (in) or 'cikis' (out).
struct MesaiOlayi {
  std::string userId, tip;
  base::ZamanMs zaman = 0;
};
// A work period; one still open runs until `simdi`.
struct CalismaDonemi {
  std::string userId;
  base::ZamanMs bas = 0, bit = 0;
};
// Each member's events in time order paired in → out; a second "in" before
// an "out" starts afresh (the first was never closed); an "out" without an
// "in" is ignored.
std::vector<CalismaDonemi> calismaDonemleri(std::vector<MesaiOlayi> olaylar, base::ZamanMs simdi);

// Staff member → entitled kuruş. Mode 'yok': each row with a member adds its
// total to that member. Pool modes, per day: the day's total (rows without a
// member included) split over the members whose work periods start on that
// local day, weight 1 each ('esit') or their minutes ('saat'; all zero: 1
// each); with no periods, the members named on the day's rows (1 each); with
// none of those the day's tips go to nobody. Largest remainder: floors
// first, the leftover units one each by descending fraction, ties in weight
// order (members in id order). Shares always add up to the day's total.
std::map<std::string, int64_t> hakEdilen(std::string_view kip, const std::vector<GunlukBahsis>& gunluk,
                                         const std::vector<CalismaDonemi>& donemler);

// A payout row as the backend returns it.
struct BahsisOdemesi {
  std::string id, garsonUser, yontem;
  int64_t tutar = 0;
  std::optional<std::string> iptalOf;
};
// Not itself a reversal, above 0, and no row in the list reverses it.
bool odemeGeriAlinabilir(const BahsisOdemesi& o, const std::vector<BahsisOdemesi>& hepsi);

// Backend procedures. `id`: the form's, the same for every retry. A payout
// above what the member is owed is refused unless `fazlaOnay` (the screen
// asked "Kalandan fazla" and the user went on).
struct BahsisOde {
  std::string id, businessId, garsonUser;
  int64_t tutar = 0;
  std::string yontem = "nakit";
  std::string not_;
  bool fazlaOnay = false;
};
ui::Soz<std::string> bahsisOde(BahsisOde o);
// The reversal of `odemeId` (same member and method, −amount, note "iptal
// (ters kayıt)"); refused for a reversal or a payout already reversed.
ui::Soz<std::string> bahsisOdemeIptal(std::string id, std::string businessId, std::string odemeId);

// Polled reads of the active business, every 20 s (and again after a payout).
// Balance rows: garson_user, ad, toplanan, odenen, kalan (individual).
SorguSonucu useBahsisBakiye(ui::Ctx& c);
// Payout rows newest first: id, garson_user, ad, tutar, yontem, odeyen_user,
// odeyen_ad, not_, iptal_of, created_at; the last `n`, or one member's last 50.
SorguSonucu useBahsisSonOdemeler(ui::Ctx& c, int n = 8);
SorguSonucu useBahsisOdemeGecmisi(ui::Ctx& c, const std::string& garsonUser);
// The pool modes' inputs, read only while `etkin`: daily tips and clock events.
struct HavuzVeri {
  std::vector<GunlukBahsis> gunluk;
  std::vector<MesaiOlayi> olaylar;
  bool isLoading = false;
  std::optional<std::string> error;
};
HavuzVeri useHavuzVeri(ui::Ctx& c, bool etkin);
// The business's pool mode, 'yok' until read or when unknown.
std::string useHavuzAyar(ui::Ctx& c);
BahsisOdemesi odemeSatiri(const Satir& r);

// A balance line as the screen shows it.
struct BahsisBakiyeSatiri {
  std::string garsonUser, ad;
  int64_t hakEdilen = 0, odenen = 0, kalan = 0;
};
// Mode 'yok': the balance rows with a remaining amount. Pool modes: every
// member entitled or paid, remaining = entitled − paid. Remaining 0 left out,
// largest remaining first. `adlar`: names for members the rows do not name.
std::vector<BahsisBakiyeSatiri> bakiyeSatirlari(std::string_view kip, const Satirlar& bakiye,
                                                const std::map<std::string, int64_t>& hak,
                                                const std::map<std::string, std::string>& adlar);
// "Ayşe Nur Kaya" → "AK", "Mehmet" → "ME" (Turkish upper case); empty → "?".
std::string basHarfler(std::string_view ad);

}  // namespace tabvela::data::satis_kurallari

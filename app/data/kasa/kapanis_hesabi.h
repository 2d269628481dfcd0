// The drawer close's figures, pure: the expected-cash formula over the ten
// components the backend gives, the denomination count, the difference
// reasons and where the next close's window starts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::data::kasa {

struct KasaBilesenleri {
  int64_t satisNakit = 0, cariNakit = 0, kaporaNakit = 0, kuryePaketNakit = 0, kuryeTeslim = 0, kuryeBorcNakit = 0,
          nakitGider = 0, nakitEkle = 0, nakitCikar = 0, bakiyeIadeNakit = 0;
  bool operator==(const KasaBilesenleri&) const = default;
};
// The components of a result row (or a stored close); missing ones are 0.
KasaBilesenleri bilesenlerOku(const Satir& satir);
// The column names, in the order the backend and the close record use.
inline constexpr std::array<const char*, 10> BILESEN_KOLONLARI = {
    "satis_nakit", "cari_nakit", "kapora_nakit", "kurye_paket_nakit", "kurye_teslim",
    "kurye_borc_nakit", "nakit_gider", "nakit_ekle", "nakit_cikar", "bakiye_iade_nakit"};

// opening + sales + collections + top-ups − couriers' parcels + handed in +
// courier debt − expenses + in − out − balance refunds.
int64_t beklenenHesapla(int64_t acilis, const KasaBilesenleri& b);

// The breakdown as the screen lists it: opening and cash sales always, every
// other term when not 0, subtracted ones marked.
struct DokumSatiri {
  std::string etiket;
  int64_t tutar = 0;
  bool eksi = false;
  bool operator==(const DokumSatiri&) const = default;
};
std::vector<DokumSatiri> beklenenDokumu(int64_t acilis, const KasaBilesenleri& b);

// Cash taken for payments the backend refused for good (rejected-write inbox):
// in the drawer, but outside the backend's expected cash.
struct NakitOzeti {
  int64_t adet = 0, tutar = 0;
  bool operator==(const NakitOzeti&) const = default;
};
inline constexpr const char* REDDEDILEN_ETIKETI = "Reddedilen tahsilat (nakit)";
// The close's note line about them: "Reddedilen tahsilat (nakit): 1 ödeme,
// 60,00 ₺ — sunucu kabul etmedi, para çekmecede."
std::string reddedilenNotu(const NakitOzeti& r);
// What a close stores with refused cash in the drawer. The screen expects
// `sunucuBeklenen` + the refused amount; the backend keeps its own expected
// cash, so the refused amount is a difference there, explained by the note
// line and, when it is the whole difference, by the reason
// 'kayit_disi_odeme'. Otherwise the reason is the one chosen, and none when
// counted equals the backend's expected cash. The note: the typed one
// (trimmed) and the refused line, none when both are empty.
struct KapanisAciklamasi {
  std::optional<std::string> farkSebep, not_;
  bool operator==(const KapanisAciklamasi&) const = default;
};
KapanisAciklamasi kapanisAciklamasi(int64_t sayilan, int64_t sunucuBeklenen, const NakitOzeti& reddedilen,
                                    const std::string& secilenSebep, const std::string& not_);

// Denominations in kuruş, largest first, and the loose-coin key.
inline constexpr std::array<int64_t, 7> KUPURLER = {20000, 10000, 5000, 2000, 1000, 500, 100};
inline constexpr std::string_view BOZUK_ANAHTAR = "bozuk";
// Pieces per denomination (only counts above 0 matter) and loose coins.
struct KupurSayimi {
  std::map<int64_t, int64_t> adet;
  int64_t bozuk = 0;
  bool operator==(const KupurSayimi&) const = default;
};
int64_t kupurToplam(const KupurSayimi& k);
// {"20000": 3, "500": 2, "bozuk": 1250}: counts above 0 only, coins when above 0.
std::string kupurJson(const KupurSayimi& k);
KupurSayimi kupurOku(std::string_view json);

struct FarkSebebi {
  const char* anahtar;
  const char* etiket;
};
extern const std::array<FarkSebebi, 8> KASA_FARK_SEBEP;
// The label, the key itself when unknown, "—" for none.
std::string farkSebepAd(const std::optional<std::string>& anahtar);

// The first close of a list (newest first) that is not cancelled.
const Satir* sonAktifKapanis(const Satirlar& kapanislar);

// An instant as ISO text with milliseconds ("…T…:SS.mmmZ").
std::string isoZaman(int64_t ms);

// Where the next close's window starts, as ISO text: the later of the open
// period's start (moved up by 1 ms when its text has digits beyond the
// milliseconds, so the window never starts before the period) and the last
// standing close's end; else local midnight (given, ISO).
std::string pencereBaslangici(const std::optional<std::string>& donemAcildi,
                              const std::optional<std::string>& sonKapanisBitis, const std::string& geceYarisi);

}  // namespace tabvela::data::kasa

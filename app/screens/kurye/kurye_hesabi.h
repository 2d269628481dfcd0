// What the courier reconciliation screen makes of its backend rows: the
// couriers of the window and their totals, a courier's close, difference
// texts, an account's running balance and the CSV export.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"
#include "app/base/tarih.h"

namespace tabvela::screens::kurye {

// One courier of the window (or, with a blank name, the unassigned packages).
struct KuryeOzeti {
  std::optional<std::string> kuryeUser;  // none: an outside courier known by name
  std::string kuryeAd;
  int64_t paketAdet = 0, nakit = 0, kart = 0, acikHesap = 0, odenmez = 0, toplam = 0;  // kuruş
};

struct Kapanis {
  std::string id;
  std::optional<std::string> kuryeUser;
  std::string kuryeAd;
  base::ZamanMs zaman = 0;
  int64_t paketAdet = 0, beklenen = 0, teslim = 0, kart = 0, veresiye = 0, odenmez = 0;
  std::optional<std::string> farkSebep, not_, kapatan, iptalEden, iptalSebep;
  std::optional<base::ZamanMs> iptalZamani;
  bool iptal() const { return iptalZamani.has_value(); }
  int64_t fark() const { return teslim - beklenen; }
};

struct CariSatiri {
  std::optional<std::string> kuryeUser;
  std::string kuryeAd;
  int64_t borc = 0, tahsilat = 0, bakiye = 0, kapanisAdet = 0;  // bakiye > 0: the courier owes the till
};

struct EkstreSatiri {
  std::string id, kaynak;  // kaynak 'tahsilat' or a close difference
  base::ZamanMs tarih = 0;
  int64_t tutar = 0;  // signed change of the balance; positive adds debt
  std::optional<std::string> yontem, aciklama;
};

// By staff id when the courier has one, else by trimmed name among couriers
// without one.
bool ayniKurye(const std::optional<std::string>& kuryeUser, const std::string& kuryeAd,
               const std::optional<std::string>& digerUser, const std::string& digerAd);

// The courier's close in the window: the first standing close that matches
// (the list is newest first).
const Kapanis* kapanisi(const std::vector<Kapanis>& kapanislar, const KuryeOzeti& k);
const CariSatiri* carisi(const std::vector<CariSatiri>& cari, const KuryeOzeti& k);

struct EkranOzeti {
  std::vector<KuryeOzeti> kuryeler;      // named couriers, in the order read
  std::optional<KuryeOzeti> atanmamis;   // packages with no courier entered
  KuryeOzeti toplam;                     // over every row, the unassigned included
  std::vector<KuryeOzeti> kapatilmamis;  // cash above 0 and no close in the window
};
EkranOzeti ekranOzeti(const std::vector<KuryeOzeti>& satirlar, const std::vector<Kapanis>& kapanislar);

// A difference reason's label; an unknown key as it is.
std::string farkSebepAd(const std::string& anahtar);
inline const std::vector<std::string> FARK_SEBEPLERI = {"bozuk_para", "kurye_cebinde_kaldi", "para_ustu_hatasi", "kayip",
                                                       "diger"};
// "Tam", "Fazla +12,00 ₺" or "Eksik 5,00 ₺".
std::string farkMetni(int64_t fark);

// The balance after each row, in the order given.
std::vector<int64_t> yuruyenBakiye(const std::vector<EkstreSatiri>& ekstre);
// The account sheet's balance: the statement's sum when it has rows, else the account row's.
int64_t cariBakiye(const std::vector<EkstreSatiri>& ekstre, const CariSatiri* satir);

struct Yolda {
  int64_t adet = 0, beklenen = 0;
};
// `adlar`: member names by id for the closer column.
std::vector<base::CsvSatir> mutabakatCsv(const std::string& etiket, const EkranOzeti& o, const Yolda& yolda,
                                         const std::vector<Kapanis>& kapanislar, const std::vector<CariSatiri>& cari,
                                         const std::map<std::string, std::string>& adlar);

}  // namespace tabvela::screens::kurye

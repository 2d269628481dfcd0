// The receipt-actions sheet's figures for one closed bill, pure over the rows
// it reads: which lines may still be refunded and for how much, which
// payments a refund goes back through, the most that may still be refunded,
// and the refund a choice makes (or why there is none).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/tahsilat/iade.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/odeme/sunucu_islemleri.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::odeme {

inline constexpr const char* IADE_YOK = "Seçili kalem yok ya da geri verilecek tutar kalmadı.";

struct IadeKalemGirdisi {
  std::string id, ad;
  double miktar = 1;
  int64_t birimFiyat = 0;
  int64_t iskontoKurus = 0;  // the line's own discount
  bool ikram = false;
  bool secenek = false;  // an option row of another line
};
struct IadeOdemeGirdisi {
  std::string id, yontem;
  int64_t tutar = 0;
  std::optional<std::string> iptalOf, musteriId;
};

struct IadeSatiri {
  std::string id, ad;
  double miktar = 1, kalan = 0;
  int64_t netBirim = 0;
  bool ikram = false, secilebilir = false;
  bool operator==(const IadeSatiri&) const = default;
};
struct IadeOdemeSatiri {
  std::string id, yontem;
  int64_t tutar = 0;
  std::optional<std::string> musteriId;
  bool operator==(const IadeOdemeSatiri&) const = default;
};

struct FisIadeDurumu {
  std::vector<IadeSatiri> kalemler;        // lines without an option parent, in order
  std::vector<IadeOdemeSatiri> odemeler;   // no voids, above 0, not voided
  int64_t geriVerilen = 0;                 // Σ given back by the refund bills
  int64_t enCok = 0;                       // max(0, paid − given back)
  bool secilebilirVar = false;
};
// `iadeEdilen`: line id → quantity refunded so far; `geriVerilenler`: what
// each refund bill gave back; `odenen`: the target's paid amount.
FisIadeDurumu fisIadeDurumu(const std::vector<IadeKalemGirdisi>& kalemler, const std::map<std::string, double>& iadeEdilen,
                            const std::vector<IadeOdemeGirdisi>& odemeler, const std::vector<int64_t>& geriVerilenler,
                            int64_t odenen);

// min(Σ net unit × remaining over the chosen selectable lines, maximum).
int64_t secilenTutar(const FisIadeDurumu& d, const std::set<std::string>& secim);
// min(max(0, typed), maximum).
int64_t serbestTutar(const FisIadeDurumu& d, int64_t yazilan);
// Every selectable line.
std::set<std::string> tumSecilebilir(const FisIadeDurumu& d);

struct IadePlani {
  std::string hata;  // non-empty: no refund
  int64_t tutar = 0;
  std::vector<data::odeme::IadeKalemi> kalemler;
  std::vector<tahsilat::IadeOdemesi> odemeler;
  std::optional<std::vector<data::odeme::IadeKalemi>> yeniKalemler;  // refund and reopen
};
// The refund of the chosen lines with their remaining quantity, or of a free
// amount (`serbest`) with no lines; shared over the refundable payments.
// With `yenidenAc` the new bill takes every refundable line with its full
// quantity and complimentary flag.
IadePlani iadePlani(const FisIadeDurumu& d, const std::set<std::string>& secim, std::optional<int64_t> serbest,
                    bool yenidenAc);

// The inputs from the local reads: the bill's live lines, its payments, the
// refunded quantities (`iade_of`, `adet`) and the refund bills (`geri_verilen`).
std::vector<IadeKalemGirdisi> iadeKalemGirdileri(const std::vector<data::adisyon::TabKalemi>& kalemler);
std::vector<IadeOdemeGirdisi> iadeOdemeGirdileri(const data::Satirlar& odemeler);
std::map<std::string, double> iadeEdilenAdetler(const data::Satirlar& satirlar);
std::vector<int64_t> geriVerilenler(const data::Satirlar& iadeler);

}  // namespace tabvela::screens::odeme

// The transfer sheet's rules: what a definition fixes and what the sheet
// asks, the checks before the entry is written, the summary and the notice,
// and the customer search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::adisyon {

struct TransferTanimi {
  std::optional<std::string> id;  // none: the built-in top-up
  std::string ad;
  std::optional<std::string> aciklama;
  std::optional<int64_t> tutar;        // none: asked
  std::optional<std::string> hedefYontem;  // 'nakit', 'kart'; none: asked
};
// The bill screen's "Bakiye yükle": no amount, no method, always a deposit.
TransferTanimi bakiyeYukleTanimi();
// The page id that opens the built-in top-up (no stored definition has it).
inline constexpr const char* BAKIYE_YUKLE_SAYFASI = "bakiye-yukle";
inline bool bakiyeYuklemesi(const TransferTanimi& t) { return !t.id; }

struct TransferFormu {
  std::string tutar;                   // typed money text (when asked)
  std::optional<std::string> yontem;   // when asked
  std::string amac = "tahsilat";       // 'tahsilat' or 'kapora' (not asked for a top-up)
  std::optional<std::string> musteriId;
};
struct TransferDenetimi {
  std::optional<int64_t> tutar;
  std::string yontem, amac;
  std::string tutarHatasi, yontemHatasi, musteriHatasi;
  bool tamam() const { return tutarHatasi.empty() && yontemHatasi.empty() && musteriHatasi.empty(); }
};
TransferDenetimi transferDenetle(const TransferTanimi& t, const TransferFormu& f);

// "{ad} hesabına {tutar}" (deposit) or "{ad} hesabından {tutar}", and
// "NAKİT olarak alındı" / "KART olarak alındı" with the deposit's suffix.
std::pair<std::string, std::string> transferOzeti(std::string_view musteriAd, int64_t tutar, std::string_view amac,
                                                  std::string_view yontem);
// A debt payment above what the customer owes (`borc`, positive = owed;
// none = not known): the line the summary adds, since the backend keeps the
// excess as a deposit. None when nothing is in excess.
std::optional<std::string> fazlaKaporaNotu(std::optional<int64_t> borc, int64_t tutar, std::string_view amac);
// The notice after the write: title and text.
std::pair<std::string, std::string> transferBildirimi(const TransferTanimi& t, std::string_view musteriAd, int64_t tutar,
                                                      std::string_view amac, std::string_view yontem);

struct MusteriAdayi {
  std::string id, ad;
  std::optional<std::string> tel, uyeNo;
};
// At most 30 customers whose name contains the query (Turkish lower case),
// whose phone contains it, or whose member number equals it; all of them
// (up to 30) for an empty query.
std::vector<const MusteriAdayi*> musteriAra(const std::vector<MusteriAdayi>& musteriler, std::string_view sorgu);
// "{ad}", " · Üye {no}" and " · {tel}" when present.
std::string musteriEtiketi(const MusteriAdayi& m);

}  // namespace tabvela::screens::adisyon

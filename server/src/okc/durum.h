// The state of a fiscal document folded from its events, the way every till
// folds them: the backend decides from it whether a document is still open on
// its register or done, so that the next basket of the bill is a new
// generation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tabvela::sunucu::okc {

struct Olay {
  std::string id, tur, createdAt;
  std::string veri;  // JSON text (possibly encoded twice)
};

struct BelgeDurumu {
  std::string durum = "sepet_yok";  // sepet_yok, acik, hata, tamamlandi, iptal, elle, eslendi, silindi
  bool kilitli = false;
  std::optional<std::string> sonHata;
  std::vector<std::string> anomaliler;
  std::optional<std::string> iptalKarari;
};

// tamamlandi, iptal, eslendi, silindi.
bool terminalMi(const std::string& durum);
// Done for the register: terminal, or sold by hand on it.
bool bittiMi(const BelgeDurumu& d);

// Sorted by created_at, ties by id.
BelgeDurumu maliDurum(std::vector<Olay> olaylar);

// A JSON object from a text that may hold it encoded once or twice; none otherwise.
std::optional<nlohmann::json> jsonCoz(const std::string& metin);

}  // namespace tabvela::sunucu::okc

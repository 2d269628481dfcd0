#include "app/data/adisyon/indirim.h"

#include <algorithm>

namespace tabvela::data::adisyon {

int64_t yuvarlaBol(int64_t pay, int64_t payda) {
  const int64_t yarim = payda / 2;
  return pay >= 0 ? (pay + yarim) / payda : -((-pay + yarim) / payda);
}

int64_t indirimDegeri(int64_t taban, const std::string& tip, int64_t deger) {
  return tip == "yuzde" ? yuvarlaBol(taban * deger, 100) : deger;
}

int64_t iskontoTavani(std::optional<int64_t> iskontoLimitYuzde) { return iskontoLimitYuzde.value_or(100); }

bool tavaniAsar(int64_t taban, const std::string& tip, int64_t deger, std::optional<int64_t> iskontoLimitYuzde) {
  return indirimDegeri(taban, tip, deger) > yuvarlaBol(taban * iskontoTavani(iskontoLimitYuzde), 100);
}

std::vector<int64_t> kalemIndirimDagit(const std::vector<int64_t>& tutarlar, const std::string& tip, int64_t deger) {
  auto sinirla = [](int64_t pay, int64_t tutar) { return std::clamp<int64_t>(pay, 0, std::max<int64_t>(0, tutar)); };
  std::vector<int64_t> paylar(tutarlar.size(), 0);
  if (tip == "yuzde") {
    for (size_t i = 0; i < tutarlar.size(); ++i) paylar[i] = sinirla(yuvarlaBol(tutarlar[i] * deger, 100), tutarlar[i]);
    return paylar;
  }
  int64_t toplam = 0;
  for (const int64_t t : tutarlar) toplam += std::max<int64_t>(0, t);
  if (toplam <= 0 || tutarlar.empty()) return paylar;
  const int64_t s = std::clamp<int64_t>(deger, 0, toplam);
  int64_t verilen = 0;
  for (size_t i = 0; i + 1 < tutarlar.size(); ++i) {
    paylar[i] = sinirla(yuvarlaBol(s * tutarlar[i], toplam), tutarlar[i]);
    verilen += paylar[i];
  }
  paylar.back() = sinirla(s - verilen, tutarlar.back());
  return paylar;
}

}  // namespace tabvela::data::adisyon

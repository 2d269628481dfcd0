#include "shell/src/brotli_acma.h"

#include <brotli/decode.h>

#include <memory>

namespace tabvela::kasa {

std::optional<std::string> brotliAc(std::string_view akis) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> d(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!d) return std::nullopt;
  std::string cikti;
  size_t kalanGirdi = akis.size();
  auto* girdi = reinterpret_cast<const uint8_t*>(akis.data());
  char tampon[1 << 16];
  for (;;) {
    size_t bos = sizeof tampon;
    auto* yaz = reinterpret_cast<uint8_t*>(tampon);
    const BrotliDecoderResult r = BrotliDecoderDecompressStream(d.get(), &kalanGirdi, &girdi, &bos, &yaz, nullptr);
    cikti.append(tampon, sizeof tampon - bos);
    if (r == BROTLI_DECODER_RESULT_SUCCESS) return kalanGirdi == 0 ? std::optional(std::move(cikti)) : std::nullopt;
    if (r != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;  // error, or input ended early
  }
}

}  // namespace tabvela::kasa

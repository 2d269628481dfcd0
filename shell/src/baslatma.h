// Start-up of the shell: build the context on a worker thread with an 8 MiB
// stack, wait for it, then hand it to the window layer. Any failure becomes
// one line on standard error and exit code 101.
#pragma once

#include <cstddef>
#include <functional>

#include "shell/src/baglam.h"
#include "shell/src/pencere_katmani.h"

namespace tabvela::kasa {

inline constexpr size_t BAGLAM_YIGINI = 8'388'608;
inline constexpr int PANIK_KODU = 101;

// Runs `is` on a new thread named `ad` with a stack of `yigin` bytes and
// joins it; false if the thread could not be created.
bool yiginliIpliktekiCalistir(size_t yigin, const char* ad, const std::function<void()>& is);

using BaglamKurucu = std::function<UygulamaBaglami(VarlikKumesi)>;

// The process's exit code: the loop's, or 101 when the thread cannot be
// created, the constructor throws or the run fails.
int baslat(PencereKatmani& katman, const BaglamKurucu& kurucu, VarlikKumesi varliklar);

}  // namespace tabvela::kasa

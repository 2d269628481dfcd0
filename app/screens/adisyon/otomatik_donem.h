// The bill screen opens the business's sales period by itself when the first
// line of a bill exists and no period is open: only online, after the first
// full download of the sync stream and once the open-period read has
// answered, so an offline till never creates periods. One call per screen;
// a failed call allows another on the next change of these inputs.
#pragma once

#include <cstdint>

namespace tabvela::screens::adisyon {

struct DonemDurumu {
  bool cevrimici = false;
  bool ilkIndirmeBitti = false;
  bool donemYuklendi = false;  // the open-period read has finished loading
  bool donemAcik = false;      // … and found an open period
  int64_t kalemSayisi = 0;     // the bill's lines
};

class OtomatikDonem {
 public:
  // On every change of the inputs: true when the screen should call the
  // opening procedure now (the call is then counted as made).
  bool acilmali(const DonemDurumu& d) {
    if (cagrildi_ || !d.cevrimici || !d.ilkIndirmeBitti || !d.donemYuklendi || d.donemAcik || d.kalemSayisi < 1)
      return false;
    cagrildi_ = true;
    return true;
  }
  // The call failed (its error is not shown): the next change tries again.
  void basarisiz() { cagrildi_ = false; }

 private:
  bool cagrildi_ = false;
};

}  // namespace tabvela::screens::adisyon

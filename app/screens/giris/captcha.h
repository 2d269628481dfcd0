// The bot-check on the reset form: a check box "Ben robot değilim" whose tick
// asks the backend for a signed, single-use, expiring challenge and does the
// work it asks for (a proof of work) to make the token; and
// `tazeToken`, which hands each token out once: a held one at once (the
// widget is reset for the next request), else it resets the widget and waits
// for the next successful check, at most 20000 ms (then null). A widget error
// or expiry forgets a held token and ends a waiting call with null.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/dongu.h"
#include "app/ui/eleman.h"
#include "app/ui/soz.h"

namespace tabvela::screens::giris {

inline constexpr double TOKEN_BEKLEME_MS = 20000;

// The token hand-over, apart from the widget that produces the tokens.
class CaptchaDenetimi {
 public:
  ~CaptchaDenetimi();
  ui::Soz<std::optional<std::string>> tazeToken();
  // The widget's events. sureSn: how long the token is valid.
  void tokenGeldi(std::string token, double sureSn);
  void hataOldu();
  void sureDoldu();
  // Set by the widget: back to an unticked box.
  ui::Islev<void()> sifirla;

 private:
  void bekleyeniBitir(std::optional<std::string> t);
  std::optional<std::string> tutulan_;
  std::optional<ui::Soz<std::optional<std::string>>> bekleyen_;
  ui::ZamanlayiciNo beklemeZamani_ = 0, sureZamani_ = 0;
};

// The token for a challenge: the work done in slices between turns of the
// loop; null when surdur says stop, or the work is beyond what a phone can do.
ui::Soz<std::optional<std::string>> isKanitiCoz(std::string soru, int zorluk, ui::Islev<bool()> surdur = {});

struct CaptchaProps {
  std::shared_ptr<CaptchaDenetimi> denetim;
  bool koyu = false;  // the current theme
};
ui::Node Captcha(ui::Ctx& c, const CaptchaProps& p);

}  // namespace tabvela::screens::giris

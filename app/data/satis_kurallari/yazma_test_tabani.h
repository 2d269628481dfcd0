// The sales rules' backend-write tests: a real backend (ikiz::IkizTabani)
// and the refusal of a write as "code message".
#pragma once

#include <string>

#include "app/data/deneme/ikiz_test_tabani.h"
#include "app/data/hub/hata.h"

namespace tabvela::data::satis_kurallari {

class KuralYazmaTabani : public ikiz::IkizTabani {
 protected:
  // "code message" of a write's refusal, "" when it went through.
  template <class S>
  std::string hataMetni(const S& s) {
    EXPECT_TRUE(s.bitti());
    if (!s.hataliMi()) return "";
    try {
      std::rethrow_exception(s.hata());
    } catch (const hub::SunucuHatasi& h) {
      return h.code + " " + h.what();
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  // A statement run as the database owner, with no result read.
  void calistir(const std::string& q, std::vector<std::optional<std::string>> p = {}) { s_.t().yonetici().calistir(q, p); }
};

}  // namespace tabvela::data::satis_kurallari

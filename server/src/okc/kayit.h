// Stored rows as the fiscal paths read them. A value that cannot be used (a
// number that is none, is out of range, not finite or subnormal; a plan or
// document over the JSON limits) makes its row bad, never the pass: the
// reader throws BozukKayit, and the worker parks that row with the reason and
// goes on with the others.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tabvela::sunucu::okc {

class BozukKayit : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure that comes from a row's own data, the same on every try: a value
// the reader refuses (BozukKayit), stored JSON of another shape than the code
// takes, a conversion that refuses it, or a value the database cannot compute
// with (SQLSTATE class 22).
bool bozukVeri(const std::exception& e);

// The whole text as an integer / a finite, normal (or zero) number; alan
// names the field in the message.
int64_t kayitTamsayi(std::string_view metin, const char* alan);
double kayitOndalik(std::string_view metin, const char* alan);

}  // namespace tabvela::sunucu::okc

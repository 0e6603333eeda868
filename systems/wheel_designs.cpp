// SPDX-License-Identifier: GPL-3.0-or-later
// Algebraic designs that are smaller than what local search finds in reasonable time.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "systems/wheel_generator.h"
#include "systems/wheel_stored_designs.h"

namespace systems::wheel {

namespace {

using Mask = std::uint32_t;

Ticket TicketOf(Mask block) {
  Ticket ticket;
  for (int point = 0; point < 32; ++point) {
    if (block >> point & 1u) ticket.push_back(point + 1);
  }
  return ticket;
}

Wheel WheelOf(int numbers, int pick, const std::vector<Mask>& blocks) {
  Wheel wheel;
  wheel.numbers = numbers;
  wheel.pick = pick;
  for (Mask block : blocks) wheel.tickets.push_back(TicketOf(block));
  SortTickets(wheel);
  return wheel;
}

// The blocks through `point`, without it (a derived design).
std::vector<Mask> Derived(const std::vector<Mask>& blocks, int point) {
  std::vector<Mask> derived;
  const Mask bit = Mask{1} << point;
  for (Mask block : blocks) {
    if (block & bit) derived.push_back(block & ~bit);
  }
  return derived;
}

// Removes the last point: a covering of v points gives one of v - 1 with as many tickets. A ticket that held
// the point takes the smallest point it lacks instead.
Wheel WithoutLastPoint(const Wheel& wheel) {
  Wheel smaller = wheel;
  smaller.numbers = wheel.numbers - 1;
  for (Ticket& ticket : smaller.tickets) {
    const auto last = std::find(ticket.begin(), ticket.end(), wheel.numbers);
    if (last == ticket.end()) continue;
    ticket.erase(last);
    for (int position = 1; position <= smaller.numbers; ++position) {
      if (std::find(ticket.begin(), ticket.end(), position) == ticket.end()) {
        ticket.push_back(position);
        break;
      }
    }
  }
  SortTickets(smaller);
  return smaller;
}

// The weight-8 words of the extended binary Golay code (the quadratic-residue code of length 23 with a parity
// bit): the 759 blocks of the Steiner system S(5,8,24).
std::vector<Mask> GolayOctads() {
  constexpr Mask kGenerator = 0b110001110101;  // 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11
  std::vector<Mask> octads;
  for (Mask message = 0; message < (Mask{1} << 12); ++message) {
    Mask word = 0;
    for (int i = 0; i < 12; ++i) {
      if (message >> i & 1u) word ^= kGenerator << i;
    }
    if (std::popcount(word) % 2 == 1) word |= Mask{1} << 23;
    if (std::popcount(word) == 8) octads.push_back(word);
  }
  return octads;
}

// A finite field GF(q) for q prime or 16, by tables; the projective line adds the point q (infinity).
class Field {
 public:
  explicit Field(int q) : q_(q), add_(q * q), mul_(q * q) {
    if (q == 16) {
      for (int a = 0; a < q; ++a) {
        for (int b = 0; b < q; ++b) {
          add_[a * q + b] = a ^ b;
          int product = 0, x = a, y = b;
          while (y) {  // carry-less product modulo x^4 + x + 1
            if (y & 1) product ^= x;
            y >>= 1;
            x <<= 1;
            if (x & 16) x ^= 0b10011;
          }
          mul_[a * q + b] = product;
        }
      }
    } else {
      for (int a = 0; a < q; ++a) {
        for (int b = 0; b < q; ++b) {
          add_[a * q + b] = (a + b) % q;
          mul_[a * q + b] = (a * b) % q;
        }
      }
    }
  }
  int Size() const { return q_; }
  int Add(int a, int b) const { return add_[a * q_ + b]; }
  int Mul(int a, int b) const { return mul_[a * q_ + b]; }
  int Inverse(int a) const {
    for (int b = 1; b < q_; ++b) {
      if (Mul(a, b) == 1) return b;
    }
    return 0;
  }
  int Negative(int a) const {
    for (int b = 0; b < q_; ++b) {
      if (Add(a, b) == 0) return b;
    }
    return 0;
  }
  bool IsSquare(int a) const {
    for (int b = 1; b < q_; ++b) {
      if (Mul(b, b) == a) return true;
    }
    return false;
  }

 private:
  int q_;
  std::vector<int> add_, mul_;
};

// The images of a set of points of the projective line under every map x -> (ax + b) / (cx + d), with
// ad - bc a non-zero square when `squaresOnly` (the group PSL(2, q)), any non-zero value otherwise.
std::vector<Mask> MobiusOrbit(const Field& field, const std::vector<int>& base, bool squaresOnly) {
  const int q = field.Size();
  const int infinity = q;
  std::set<Mask> orbit;
  for (int a = 0; a < q; ++a) {
    for (int b = 0; b < q; ++b) {
      for (int c = 0; c < q; ++c) {
        for (int d = 0; d < q; ++d) {
          const int det = field.Add(field.Mul(a, d), field.Negative(field.Mul(b, c)));
          if (det == 0 || (squaresOnly && !field.IsSquare(det))) continue;
          Mask image = 0;
          for (int x : base) {
            int y;
            if (x == infinity) {
              y = c == 0 ? infinity : field.Mul(a, field.Inverse(c));
            } else {
              const int num = field.Add(field.Mul(a, x), b);
              const int den = field.Add(field.Mul(c, x), d);
              y = den == 0 ? infinity : field.Mul(num, field.Inverse(den));
            }
            image |= Mask{1} << y;
          }
          orbit.insert(image);
        }
      }
    }
  }
  return {orbit.begin(), orbit.end()};
}

// S(3,6,22): the octads through two points, without them.
Wheel WittDesign22() {
  return WheelOf(22, 6, Derived(Derived(GolayOctads(), 23), 22));
}

// C(v + 2, k, 3) from a covering of the triples of v points by k-sets and one of their pairs by (k - 2)-sets,
// each of the latter joined by both new points: a triple with a new point has its other points, one or two
// old ones, in such a block.
Wheel WithTwoNewPoints(const Wheel& triples, const Wheel& pairs) {
  Wheel wheel = triples;
  wheel.numbers = triples.numbers + 2;
  for (Ticket ticket : pairs.tickets) {
    ticket.push_back(triples.numbers + 1);
    ticket.push_back(triples.numbers + 2);
    wheel.tickets.push_back(ticket);
  }
  SortTickets(wheel);
  return wheel;
}

// A triple with one new point lies in a block of that point's colour when the colour's blocks cover the
// pair of old points; the extra blocks hold the triples and pairs the colours leave.
Wheel WittGrown(const WittExtension& extension) {
  const Wheel witt = WittDesign22();
  Wheel wheel;
  wheel.numbers = extension.numbers;
  wheel.pick = 7;
  std::size_t block = 0;
  for (const char* c = extension.colours; *c != '\0' && block < witt.tickets.size(); ++c) {
    if (*c < '0' || *c > '9') continue;
    Ticket ticket = witt.tickets[block++];
    ticket.push_back(witt.numbers + 1 + (*c - '0'));
    wheel.tickets.push_back(ticket);
  }
  const std::string_view extras = extension.extraBlocks;
  Ticket ticket;
  for (std::size_t i = 0; i <= extras.size(); ++i) {
    if (i < extras.size() && extras[i] >= 'a' && extras[i] <= 'z') {
      ticket.push_back(extras[i] - 'a' + 1);
    } else if (!ticket.empty()) {
      wheel.tickets.push_back(ticket);
      ticket.clear();
    }
  }
  SortTickets(wheel);
  return wheel;
}

// S(4,5,11): the blocks through infinity of S(5,6,12), the orbit of the quadratic residues of 11 with
// infinity under PSL(2, 11).
Wheel SteinerEleven() {
  const Field field(11);
  return WheelOf(11, 5, Derived(MobiusOrbit(field, {11, 1, 3, 4, 5, 9}, true), 11));
}

// S(3,5,17), the inversive plane of order 4: the circles are the images of the subline GF(4) with infinity.
Wheel InversivePlane17() {
  const Field field(16);
  // GF(4) inside GF(16): 0, 1 and the two roots of x^2 + x + 1.
  std::vector<int> subline{16, 0, 1};
  for (int x = 2; x < 16; ++x) {
    if (field.Add(field.Add(field.Mul(x, x), x), 1) == 0) subline.push_back(x);
  }
  return WheelOf(17, 5, MobiusOrbit(field, subline, false));
}

// The 15 planes of PG(3, 2): any three points lie in a plane, seven points a plane.
Wheel ProjectivePlanes15() {
  std::vector<Mask> planes;
  for (int normal = 1; normal < 16; ++normal) {
    Mask plane = 0;
    for (int point = 1; point < 16; ++point) {
      if (std::popcount(static_cast<unsigned>(normal & point)) % 2 == 0) plane |= Mask{1} << (point - 1);
    }
    planes.push_back(plane);
  }
  return WheelOf(15, 7, planes);
}

}  // namespace

std::optional<Wheel> Construction(const CoverTarget& target) {
  if (target.match != target.drawn) return std::nullopt;
  const int w = target.numbers, k = target.pick, t = target.match;
  if (k == 6 && t == 3 && w == 22) return WittDesign22();
  if (k == 6 && t == 3 && w == 21) return WithoutLastPoint(WittDesign22());
  if (k == 6 && t == 3 && w == 24) return WithTwoNewPoints(WittDesign22(), PairsOf22InQuadruples());
  if (k == 7 && t == 3) {
    if (const std::optional<WittExtension> grown = StoredWittExtension(w)) return WittGrown(*grown);
  }
  if (k == 5 && t == 4 && w == 11) return SteinerEleven();
  if (k == 5 && t == 3 && w == 17) return InversivePlane17();
  if (k == 7 && t == 3 && w == 15) return ProjectivePlanes15();
  if (k == 7 && t == 3 && w == 14) return WithoutLastPoint(ProjectivePlanes15());
  return StoredCovering(w, k, t);
}

}  // namespace systems::wheel

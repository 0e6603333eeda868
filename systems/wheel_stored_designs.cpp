// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_stored_designs.h"

#include <string_view>
#include <vector>

namespace systems::wheel {

namespace {

// Each design here is proved a covering of its size by the tests.
constexpr StoredDesign kDesigns[] = {
    // C(19,6,3) = 60: Z3 on six triples {3i, 3i+1, 3i+2} and a fixed point; 24 base blocks: 18 orbits of
    // three, and six blocks made of two triples, which the group fixes.
    {19, 6, 3, 3, 6, 1, 1, false,
     "abcghi bcefgj defjkl ghijkl bcklmn defmno cdijmp behkmp afglmp adiknp cehlnp aehjop cfgkop bginop efhipq "
     "dklopq abcpqr mnopqr begims dgjmns bdfkps bhjlps acemps gjopqs",
     ""},
    // C(20,6,3) = 71 and C(23,7,3) = 65, found by point-level search in long runs; no group, the tickets as they
    // are.
    {20, 6, 3, 0, 0, 0, 1, false, "",
     "abcdhr abdiqs abefst abgjmp abklno acehqt acfhkp acgjot achijn achlms adekmt adfgjl adnops aeghio "
     "aejnoq aelprt afipqr afmnor aginqt agjkrs aiklmq bcegkl bcfjos bcilqr bcmnpt bdehjk bdenqr bdflmp "
     "bdgort beimop bfghns bfgikq bfijnr bhiklt bhmopq bjlqst bkmprs cdegps cdflnt cdikpq cdjkmo cefgmr "
     "cegijq ceinot cfimqs cghnoq cjlopr cknrst defilo dfhloq dfklrs dghkmn dgimqr dhipst dijmns djpqrt "
     "efhjps efknpq eghjnt ehjlmr eikors elmnqs fgkopt fhimrt fjkmqt ghlnpr gilpqs glmost hijoqt hkoqrs "
     "ijklnp"},
    {23, 7, 3, 0, 0, 0, 1, false, "",
     "abcgkot abdhiln abepquw abfgjmp abjorsv acdghpv acegijl acfgqsu acfimqt acgmnrw adehmst adeortw "
     "adfhjow adhkqru aefkmnv aehijkp afilprt ahnoprs aiklsvw ailmoqu ajnqtuv bcdimps bcehjqv bcflnru "
     "bclqsuw bdefioq bdgirvw bdijktu befopsv beghnou beglnqs bekmqrt bfhkstw bhmpruv bjlmnow bklnptv "
     "cdejnpr cdfkopu cdlpqtw cefjmtu cejkosw cfhiuvw chklmov chnrstv ciknoqr degkluv dfgnotv dflmors "
     "dgjmqsv dhjklnq dkmnsuw efghlrw eglmopt eimntvw eiorsuv fgijkns fhmnpqw fjklqrv ghijkmr ghioqst "
     "gikmnpu gjortuw gkpqrsw hjlpstu ijopqvw"},
    // C(24,7,3) = 76, from a near miss of the orbit hunt under Z3 (seven triples and three fixed points, three
    // triples short) repaired by the large-neighbourhood hunt with an integer-program solver; no group left.
    {24, 7, 3, 0, 0, 0, 1, false, "",
     "abcghix abcmnot abdefnu abdjptx abehrtw abfgktv abilqst acdgqsw aceijsv acflrsx achkpsu adhlmnv adikoru "
     "aeglopu aekmnqx afhjoqu afimnpw agjmnrs ajklmuw aopqrsv aotuvwx bcdefos bcdhluv bcekqux bcfipuw bcgjrtu "
     "bdgnoqw bdikmrs beglmps beijnov bfhjmqs bflnorx bhknopu bjklnsw bmpqrtv bmsuvwx cdefmst cdiknrt cdjmopx "
     "ceglnpt cehmorw cfgkmov cfhjnqt cilmoqu cjklotw cnpqruv cnstvwx defjklv degjqrw dehijpx dfghlrx dfilpqw "
     "dgikprv dgmqtuw dhkqvwx dhlostv djnpsux efgikqx efhkprw eghlpqv ehnrsuw eijmtuv eilrvwx ekoqstx fgjpvwx "
     "fgknsuv fhijqrv fiopstw flmrtux ghijklw ghimnox ghistux gjmorst hkmnptu ilnoqsu jklpqrx"},
    // C(17,7,4) = 99, found by a long annealing run at that count; the tickets as they are.
    {17, 7, 4, 0, 0, 0, 1, false, "",
     "abcdeko abcehjo abcfgjq abchiln abcilmp abdfklm abdghko abdgikp abdjknq abefhkp abeglmn abehmnq abeijpq "
     "abfinop abjlmoq acdfghm acdfknp acdgkmq acdhklq acdijkl acefilo acegopq acejmno acgilnq achjlop adefgjk "
     "adehjlq adeikmn adeklpq adfikoq adgklno adhiknp adjkmop aefmnpq aeghijn afgijmo afgjlnp afhimoq afhjkmq "
     "afhlnoq aghlmpq bcdefnq bcdeglp bcdeijm bcdhjmp bcfghoq bcfikmq bcflopq bcghklm bcgimno bcjklnp bdefhim "
     "bdfgjop bdfhjln bdfhjmo bdghijq bdgmnpq bdilnoq befgijl befkmop beghnop begkloq behilop beijkno bfgjkmn "
     "bhiklpq bhjknoq cdehimq cdfgijn cdflmno cdghmno cdijopq cefghln cefgjmp cefhjkp cegiknp cejklmq cfghijp "
     "cfgjklo cfhikno chijnpq ckmnopq defhopq defilmp deghknq degimoq dejlnop dfghklp dfgjlmq dghijlo dhjklmn "
     "efgjnoq efiklnq eghijkm ehklmop fgijkpq fhilmnp giklmop ijlmnpq"}
};

constexpr StoredDesign kPairsOf22{22, 4, 2, 0, 0, 0, 1, false, "",
                                   "abou acps adjm aekn afgr ahlt aiqv bcmv bdef bgjl bhrs binp bkqt cdnt celr "
                                   "cfko cgiu chjq dgkv dhlu dios dpqr egqs ehov eijt empu fhil fjpv fmst fnqu "
                                   "ghmn gopt hklp ikmr jksu jnor lmoq lnsv rtuv"};

// C(25,7,3) = 83: three colours, and six blocks of four old points and the three new ones. C(26,7,3) = 94:
// four colours, and 17 blocks found with them.
constexpr WittExtension kWittExtensions[] = {
    {25,
     "0 0 1 0 2 0 2 0 1 0 1 2 1 1 2 0 2 1 1 0 0 1 1 2 1 1 2 1 2 0 0 2 0 0 2 1 2 2 0 1 1 0 1 0 1 0 0 2 2 1 0 2 1 1 "
     "1 0 1 2 0 2 0 0 0 2 2 1 0 1 0 1 2 2 0 1 0 1 1",
     "bfhtwxy ajpswxy cmnuwxy eglqwxy dirvwxy bkmowxy"},
    {26,
     "2 2 1 3 0 1 0 3 3 2 3 0 1 2 0 1 0 1 3 1 2 1 3 1 0 0 3 1 2 1 3 2 3 0 1 0 2 1 1 0 2 0 3 2 2 2 0 2 3 2 3 2 3 0 "
     "2 0 3 1 1 1 2 0 0 1 3 0 0 0 3 1 3 3 2 0 2 0 1",
     "aemnwyz afilwxy ahjtxyz bejsxyz brvwxyz cdqwxyz cjpqxyz djpwxyz efgklwz eintwxz fgmtwxy fjlnxyz gijmxyz "
     "hkswxyz houwxyz jkouxyz jrsvxyz"},
};

std::vector<PointSet> ParseBlocks(std::string_view text) {
  std::vector<PointSet> blocks;
  PointSet block = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      block |= PointSet{1} << (c - 'a');
    } else if (c >= 'A' && c <= 'F') {  // points 26..31
      block |= PointSet{1} << (c - 'A' + 26);
    } else if (block != 0) {
      blocks.push_back(block);
      block = 0;
    }
  }
  if (block != 0) blocks.push_back(block);
  return blocks;
}

}  // namespace

std::span<const StoredDesign> StoredDesigns() { return kDesigns; }

Wheel ExpandStoredDesign(const StoredDesign& design) {
  PermutationGroup group;
  if (design.cycle > 0) {
    group = CyclicGroup(design.cycle, design.copies, design.fixed, design.multiplier, design.rotated);
  } else {
    group.points = design.numbers;  // no generators: every block is its own orbit
  }
  return ExpandOrbits(group, design.pick, ParseBlocks(design.baseBlocks), ParseBlocks(design.freeBlocks));
}

std::optional<WittExtension> StoredWittExtension(int numbers) {
  for (const WittExtension& extension : kWittExtensions) {
    if (extension.numbers == numbers) return extension;
  }
  return std::nullopt;
}

Wheel PairsOf22InQuadruples() { return ExpandStoredDesign(kPairsOf22); }

std::optional<Wheel> StoredCovering(int numbers, int pick, int match) {
  for (const StoredDesign& design : kDesigns) {
    if (design.numbers == numbers && design.pick == pick && design.match == match) return ExpandStoredDesign(design);
  }
  return std::nullopt;
}

}  // namespace systems::wheel

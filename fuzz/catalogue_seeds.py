#!/usr/bin/env python3
# Writes the seeds of fuzz_catalogue into fuzz/corpus/fuzz_catalogue: small
# catalogues that load (a palindrome, an unsymmetrical pair, an isoschizomer
# group, a dual cutter, methylation contexts) and near-misses that the loader
# refuses (a key beyond the site, a pair naming itself, a one-way pair, a
# member no record has, a cut far off, a context beside the site), each with
# a sequence holding its sites.
#
# The target reads its input through FuzzedDataProvider, which takes strings
# and byte runs from the front of the input and integers from its back: an
# input is the front bytes followed by the back bytes reversed. Run this again
# when fuzz_catalogue.cpp changes the order in which it reads its input.
#
#   python3 fuzz/catalogue_seeds.py
import os


class Input:
    """One input, built in the order fuzz_catalogue reads it."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order consumed

    def int_in_range(self, value, low, high):  # ConsumeIntegralInRange
        # As many bytes as the span needs, the most significant read first.
        span = high - low
        r = value - low
        assert 0 <= r <= span
        nbytes = 0
        while nbytes < 8 and (span >> (8 * nbytes)) > 0:
            nbytes += 1
        for k in reversed(range(nbytes)):  # most significant consumed first
            self.back.append((r >> (8 * k)) & 0xFF)

    def int32(self, value):  # ConsumeIntegral<int32_t>
        self.int_in_range(value, -2**31, 2**31 - 1)

    def boolean(self, b):
        self.back.append(1 if b else 0)

    def string(self, text, max_length):  # ConsumeRandomLengthString
        # A backslash is written twice; a backslash and another byte end it.
        data = text.encode() if isinstance(text, str) else bytes(text)
        assert len(data) <= max_length
        for byte in data:
            self.front += b'\\\\' if byte == 0x5C else bytes([byte])
        if len(data) < max_length:
            self.front += b'\\x'  # ends the string

    def near(self, value, low, high):  # nearOrAny: the range, else any 32-bit value
        if low <= value <= high:
            self.int_in_range(1, 0, 7)
            self.int_in_range(value, low, high)
        else:
            self.int_in_range(0, 0, 7)
            self.int32(value)

    def codes(self, letters, max_length):  # codes(): the target makes byte b the code 1 + b % 15
        bits = {'A': 1, 'C': 2, 'G': 4, 'T': 8, 'R': 5, 'Y': 10, 'W': 9, 'S': 6, 'M': 3, 'K': 12, 'N': 15}
        values = [bits[c] for c in letters]
        self.int_in_range(len(values), 0, max_length)
        self.front += bytes(v - 1 for v in values)  # 1 + byte % 15
        self.int_in_range(1, 0, 7)  # not any byte

    def bytes_at(self):
        return bytes(self.front) + bytes(reversed(self.back))


# One record, read as entry() in fuzz_catalogue.cpp reads it; key (key_pos,
# key) replaces the key the target derives from the site.
def entry(i, id, name, pair, flags, site, cuts, key=None, contexts=(), members=()):
    i.int_in_range(id, 0, 7)
    i.string(name, 8)
    i.int_in_range(pair, -1, 7)
    i.int_in_range(flags, 0, 15)
    i.codes(site, 16)
    i.boolean(key is not None)
    if key is not None:
        i.near(key[0], 0, 16)  # key_pos
        i.near(key[1], 0, 0x8F)  # key
    for c in cuts:  # cut_pos, cut_pos2, pair_offset, pair_offset2
        i.near(c, -30, 40)
    i.int_in_range(len(contexts), 0, 3)
    for context, offset in contexts:
        i.codes(context, 24)
        i.near(offset, -4, 12)
    if flags & 4 and not flags & 8:
        i.int_in_range(len(members), 0, 3)
        for m in members:
            i.int_in_range(m, 0, 7)


# The entries, a help link and the sequence searched.
def catalogue(entries, sequence, title="REBASE", url="https://neb.com"):
    i = Input()
    i.int_in_range(len(entries), 1, 4)
    for e in entries:
        entry(i, **e)
    i.string(title, 8)
    i.string(url, 16)
    i.string(sequence, 64)
    return i.bytes_at()


ECO = dict(id=1, name="EcoRI", pair=-1, flags=1, site="GAATTC", cuts=(1, 0, 5, 0))
BSA = dict(id=2, name="BsaI", pair=3, flags=0, site="GGTCTC", cuts=(7, 0, 11, 0))
BSA_R = dict(id=3, name="BsaI", pair=2, flags=0, site="GAGACC", cuts=(-5, 0, -1, 0))
BAM = dict(id=4, name="BamHI", pair=-1, flags=1 | 4, site="GGATCC", cuts=(1, 0, 5, 0), members=(5,))
BST = dict(id=5, name="BstYX", pair=-1, flags=1 | 4 | 8, site="GGATCC", cuts=(1, 0, 5, 0))
BAE = dict(id=6, name="BaeI", pair=-1, flags=1 | 2, site="ACNNNNGTAYC", cuts=(-10, 23, -15, 18))
MBO = dict(id=7, name="MboI", pair=-1, flags=1, site="GATC", cuts=(0, 0, 4, 0), contexts=(("GATC", 0),))
XBA = dict(id=7, name="XbaI", pair=-1, flags=1, site="TCTAGA", cuts=(1, 0, 5, 0), contexts=(("TCTAGATC", 0),))

# A BaeI site inside, and one across the origin of the circular molecule.
BAE_SEQ = "AAAAGTACC" + "T" * 10 + "GAATTC" + "T" * 20 + "ACAAAAGTACC" + "TTTT" + "AC"
SEQ = "GAATTCGGTCTCAAGGATCCTTGAGACCACGTACGTAGTACCGATCTCTAGATCGAATTC"

seeds = {
    # Small catalogues that load.
    "ecori_palindrome": catalogue([ECO], SEQ),
    "bsai_pair": catalogue([BSA, BSA_R], SEQ),
    "bamhi_group": catalogue([BAM, BST, ECO], SEQ),
    "baei_dual_cut": catalogue([BAE, ECO], BAE_SEQ),
    "methylation_contexts": catalogue([MBO, ECO], SEQ),
    "xbai_dam_context": catalogue([XBA], SEQ),
    "four_entries": catalogue([ECO, BSA, BSA_R, BAE], SEQ),
    # Near-misses the loader refuses.
    "key_beyond_site": catalogue([dict(ECO, key=(5, 2))], SEQ),
    "pair_naming_itself": catalogue([dict(BSA, pair=2), BSA_R], SEQ),
    "one_way_pair": catalogue([BSA, dict(BSA_R, pair=6), dict(BAE, pair=3, flags=2)], SEQ),
    "member_no_record_has": catalogue([dict(BAM, members=(7,)), BST], SEQ),
    "cut_far_off": catalogue([dict(ECO, cuts=(1, 0, -2000000000, 0))], SEQ),
    "context_beside_site": catalogue([dict(MBO, contexts=(("GATC", 3),))], SEQ),
}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_catalogue")
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)

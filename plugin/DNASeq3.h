// Codon numbers and amino-acid translation of nucleotide code strings.
#pragma once

// Registers the DNASeq3_ methods.
void DNASeq3_Register();

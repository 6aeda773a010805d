// Nothing: a target made only of the libraries it links needs one source.

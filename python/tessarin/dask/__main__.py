"""python3 -m tessarin.dask: the command line of the cluster runner."""

import sys

from tessarin.dask.runner import main

sys.exit(main(sys.argv[1:]))

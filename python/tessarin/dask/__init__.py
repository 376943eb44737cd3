"""The tools' work on a Dask cluster: python3 -m tessarin.dask --help."""
